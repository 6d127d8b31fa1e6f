#include "menu/HowToPlayPages.h"
#include "engine/RichText.h"
#include "engine/InputField.h"

namespace kalova {
namespace {

// The letters a page of the card holds at 1x (the body's type of 21 points on 456 x 600), with room to spare.
constexpr float kLettersAtOne = 650;
const std::string kSectionBreak = "<br><br>";

} // namespace

std::vector<std::string> HowToPlayPages(const std::string& markup, float textScale) {
    const float budget = kLettersAtOne / (textScale * textScale);
    std::vector<std::string> pages;
    std::string page;
    size_t pageLetters = 0;
    for (size_t start = 0; start <= markup.size();) {
        size_t end = markup.find(kSectionBreak, start);
        if (end == std::string::npos) end = markup.size();
        const std::string section = markup.substr(start, end - start);
        const size_t letters = engine::Utf8Length(engine::PlainText(section));
        if (!page.empty() && float(pageLetters + letters) > budget) {
            pages.push_back(page);
            page.clear();
            pageLetters = 0;
        }
        page += (page.empty() ? "" : kSectionBreak) + section;
        pageLetters += letters;
        start = end + kSectionBreak.size();
    }
    if (!page.empty()) pages.push_back(page);
    return pages;
}

} // namespace kalova
