#include "menu/HowToPlayPages.h"
#include "engine/RichText.h"
#include "engine/InputField.h"

namespace kalova {
namespace {

// The letters a page of the card holds at 1x (the body's type of 21 points on 456 x 600), with room to spare.
constexpr float kLettersAtOne = 650, kBodyHeightAtOne = 600;
const std::string kSectionBreak = "<br><br>";
const std::string kSentenceEnd = ". ";

size_t Letters(const std::string& markup) { return engine::Utf8Length(engine::PlainText(markup)); }

// A section longer than a page goes on over the next ones, each piece ending with a sentence.
std::vector<std::string> Pieces(const std::string& section, float budget) {
    std::vector<std::string> pieces;
    std::string piece;
    for (size_t start = 0; start < section.size();) {
        size_t end = section.find(kSentenceEnd, start);
        end = end == std::string::npos ? section.size() : end + kSentenceEnd.size();
        const std::string sentence = section.substr(start, end - start);
        if (!piece.empty() && float(Letters(piece + sentence)) > budget) {
            pieces.push_back(piece.substr(0, piece.find_last_not_of(' ') + 1));
            piece.clear();
        }
        piece += sentence;
        start = end;
    }
    if (!piece.empty() || pieces.empty()) pieces.push_back(piece);
    return pieces;
}

} // namespace

std::vector<std::string> HowToPlayPages(const std::string& markup, float textScale, float bodyHeight) {
    const float budget = kLettersAtOne * (bodyHeight / kBodyHeightAtOne) / (textScale * textScale);
    std::vector<std::string> pages;
    std::string page;
    size_t pageLetters = 0;
    for (size_t start = 0; start <= markup.size();) {
        size_t end = markup.find(kSectionBreak, start);
        if (end == std::string::npos) end = markup.size();
        for (const std::string& piece : Pieces(markup.substr(start, end - start), budget)) {
            const size_t letters = Letters(piece);
            if (!page.empty() && float(pageLetters + letters) > budget) {
                pages.push_back(page);
                page.clear();
                pageLetters = 0;
            }
            page += (page.empty() ? "" : kSectionBreak) + piece;
            pageLetters += letters;
        }
        start = end + kSectionBreak.size();
    }
    if (!page.empty()) pages.push_back(page);
    return pages;
}

} // namespace kalova
