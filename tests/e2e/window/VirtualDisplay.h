#pragma once
// The display that the windows of a test open on: the one in DISPLAY (the
// test script starts a virtual one for the whole run), or else a virtual
// display of the test's own, started here and ended with the test process.
#include <string>

namespace kalova::testing {

// False, with the reason, when there is no display and none could be started.
bool EnsureDisplay(std::string& error);

// A virtual display of the test's own, whatever DISPLAY says: for a test that moves the display's one
// pointer, since on a display shared with other tests their windows may open on top of it, under the pointer.
bool EnsureDisplayOfItsOwn(std::string& error);

} // namespace kalova::testing
