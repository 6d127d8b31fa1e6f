#pragma once
// The rules of a topic cut into pages that fit the card at the text size in
// use: whole sections (a heading and its paragraph, apart by a blank line),
// as many as a page holds; a section longer than a page goes on over the
// next, cut after a sentence. Larger type holds fewer letters a page, by the
// square of the factor, so a page never needs its type made smaller; a
// shorter body (the topics' tabs grown taller above it) holds fewer still.
#include <string>
#include <vector>

namespace kalova {

std::vector<std::string> HowToPlayPages(const std::string& markup, float textScale, float bodyHeight);

} // namespace kalova
