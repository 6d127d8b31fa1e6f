#pragma once
// The language the desktop asks for, as the C library's locale variables give
// it: the first set one of LC_ALL, LC_MESSAGES and LANG. It is the language of
// a first start, until the player picks one.
#include <string>

namespace kalova {

// "id" when that variable names Indonesian ("id", "id_ID.UTF-8", …), "en" for anything else or nothing.
std::string DesktopLanguage();

} // namespace kalova
