#pragma once
// The table of every user-visible text that depends on the interface
// language: one row per key, an English and an Indonesian text. The texts are
// rich text for the game's renderer ("<br>", "<size=+10>"…"</size>") and are
// returned exactly as stored, trailing blanks included.
#include <string>

namespace kalova {

// The text of `key` in the Indonesian column when `languageCode` is exactly
// "id", in the English column for any other code. Keys match exactly and
// case-sensitively; an unknown key gives an empty string. Returns a reference
// into the constant table, so a lookup never allocates.
const std::string& LookupText(const std::string& languageCode, const std::string& key);

} // namespace kalova
