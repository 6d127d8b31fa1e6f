#pragma once
// The checks of larger type on one drawn screen, remembered across text sizes
// so that each text's letters at 1.25x and 1.5x are compared with the same
// text's at 1x: no drawn word leaves the box of the object that holds it, no
// two texts overlap, no text runs under a control that is not its own, and
// every text's letters grow by at least 0.9 of the factor.
#include <functional>
#include <map>
#include <string>
#include "app/Driver.h"
#include "tests/access/DrawnScreens.h"

namespace kalova::testing {

// Within the outer box, give or take the layout's rounding.
bool Inside(const engine::Rect& inner, const engine::Rect& outer);
// "x,y wxh", for messages.
std::string Box(const engine::Rect& r);

class TextGrowth {
public:
    TextGrowth(engine::Platform& platform, const engine::test::ScratchDir& dir) : platform_(platform), dir_(dir) {}
    // Checks every text drawn now; `where` names the screen the same way at every size, the first size
    // checked being 1x. Returns the texts read.
    int Check(const std::string& where, float factor);

private:
    engine::Platform& platform_;
    const engine::test::ScratchDir& dir_;
    std::map<std::string, int> atOne_; // how tall each text's letters were drawn at 1x, by screen and path
};

// What a walk visits, each visit named by `where` and read by `check`.
using Walk = std::function<void(const std::function<void(const std::string& where)>& check)>;
// Runs the walk in both languages at 1x, 1.25x and 1.5x, checking every visit for larger type; a walk that reads
// `fewest` texts or fewer at a size says too little and fails.
void ExpectTextsGrowInEveryLanguageAndSize(Driver& driver, engine::Platform& platform,
                                           const engine::test::ScratchDir& dir, const Walk& walk, int fewest);

} // namespace kalova::testing
