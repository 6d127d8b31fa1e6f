/*
 * Turns answer data into the short texts that exports and reports print. The word functions map an
 * enum value to a fixed word, SecondsText and DirectionMark map a figure to text, and
 * PlainQuestion walks rich text once, copying characters and replacing or dropping tags. Calls
 * share nothing but a constant table.
 */
#include "progress/AnswerWords.h"

#include <cstdio>
#include <cstdlib>

namespace kalova {

const char* ScreenWord(AnswerScreen screen) {
    switch (screen) {
    case AnswerScreen::Single: return "single";
    case AnswerScreen::Duel: return "duel";
    case AnswerScreen::Multi: return "multi";
    }
    // Reached only by a value outside the listed screens; with no default case, a compiler can
    // warn when a new screen lacks its word.
    return "unknown";
}

const char* ModeWord(QuestionMode mode) {
    switch (mode) {
    case QuestionMode::Choice: return "choice";
    case QuestionMode::Input: return "input";
    case QuestionMode::TrueFalse: return "true_false";
    case QuestionMode::BiggerSmaller: return "bigger_smaller";
    case QuestionMode::Memorize: return "memorize";
    }
    return "unknown";
}

std::string SecondsText(int32_t ms) {
    if (ms <= 0) return "\u2013";
    char text[32];
    // Whole seconds are rounded to the nearest: 61500 ms gives "62 s".
    if (ms < 60000)
        std::snprintf(text, sizeof text, "%.1f s", ms / 1000.0);
    else
        std::snprintf(text, sizeof text, "%d s", int((ms + 500) / 1000));
    return text;
}

std::string DirectionMark(int direction) { return direction > 0 ? " \u2191" : direction < 0 ? " \u2193" : ""; }

std::string PlainQuestion(const std::string& richText) {
    static const char* const circled[] = {"\u2460", "\u2461", "\u2462", "\u2463", "\u2464",
                                          "\u2465", "\u2466", "\u2467", "\u2468", "\u2469"};
    std::string plain;
    for (size_t i = 0; i < richText.size();) {
        if (richText[i] != '<') {
            plain += richText[i++];
            continue;
        }
        const size_t end = richText.find('>', i);
        if (end == std::string::npos) { // a lone '<' is a character
            plain += richText.substr(i);
            break;
        }
        const std::string tag = richText.substr(i + 1, end - i - 1);
        if (tag.rfind("sprite=", 0) == 0) {
            const int n = std::atoi(tag.c_str() + 7);
            // The table ends at ten, so sprite 3 becomes a circled 3 while sprite 12 becomes
            // "(12)".
            plain += n >= 1 && n <= 10 ? circled[n - 1] : "(" + tag.substr(7) + ")";
        }
        i = end + 1;
    }
    return plain;
}

} // namespace kalova
