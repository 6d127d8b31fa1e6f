/*
 * Builds the sentences that are read aloud from a question's shown text. QuestionWords chooses the
 * form for the mode and leaves expressions to ExpressionWords, which scans the text from left to
 * right. Numbers become words through NumberWords, signs and option names through the language
 * controller's strings. The same `language` is handed down to both, so that one sentence does not
 * mix languages, and nothing is kept between calls.
 */
#include "speech/SpokenWords.h"

#include <array>
#include <cctype>
#include <string_view>
#include <vector>
#include "locale/LanguageController.h"
#include "speech/NumberWords.h"

namespace kalova::speech {
namespace {

std::string Say(const std::string& language, const char* key) { return LanguageController::GetString(language, key); }

// A sign as a question shows it, with the string key of its spoken form. `operandFollows` decides
// how a "-" straight after the sign is read: as a negative number or as a subtraction.
struct Symbol {
    std::string_view shown;
    const char* key;
    bool operandFollows = true; // false for the powers, which end an operand
};

// Longest first where one begins another.
constexpr std::array<Symbol, 8> kSymbols{{{" ... ", "speech_compared"},
                                          {"+", "speech_plus"},
                                          {"-", "speech_minus"},
                                          {"x", "speech_times"},
                                          {":", "speech_divided"},
                                          {"=", "speech_equals"},
                                          {"\u00B2", "speech_squared", false},
                                          {"\u00B3", "speech_cubed", false}}};

// "12" at `at` as a number; advances past it. Questions never show numbers past an int.
int ReadNumber(std::string_view text, size_t& at) {
    long long value = 0;
    while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])) && value < 1000000000)
        value = value * 10 + (text[at++] - '0');
    return int(value);
}

std::string JoinWords(const std::vector<std::string>& words, const std::string& between) {
    std::string joined;
    // The separator goes in only once something has been joined, so there is none at the front,
    // and an empty list gives "".
    for (const std::string& word : words) joined += (joined.empty() ? "" : between) + word;
    return joined;
}

// "A, B or C" in the language's own word for "or".
std::string Alternatives(const std::vector<std::string>& options, const std::string& language) {
    // Needs at least two options: the last is held back so that "or" falls between it and the
    // rest. Three options A, B, C give "A, B" first and then "or C".
    std::vector<std::string> first(options.begin(), options.end() - 1);
    return JoinWords(first, ", ") + " " + Say(language, "speech_or") + " " + options.back();
}

} // namespace

// Tries a number first, then a dot picture, then the signs, and collects one entry for each. In
// "5-3=-1" the first "-" follows a number and is found among the signs, while the second follows
// "=" and belongs to the number: "five minus three equals minus one".
std::string ExpressionWords(const std::string& shown, const std::string& language) {
    const std::string_view text = shown;
    constexpr std::string_view kSprite = "<sprite=";
    std::vector<std::string> words;
    size_t at = 0;
    bool operandNext = true; // a "-" where a number is due makes it negative (a false statement's "=-1")
    // The cast matters for bytes beyond ASCII, such as those of "²": they may be negative as char,
    // which isdigit does not accept.
    auto isDigit = [&text](size_t i) { return i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); };
    while (at < text.size()) {
        if (isDigit(at) || (operandNext && text[at] == '-' && isDigit(at + 1))) {
            const bool negative = text[at] == '-';
            // Steps over the sign, as true adds 1, so that ReadNumber starts on a digit.
            at += negative;
            const int number = ReadNumber(text, at);
            words.push_back(NumberWords(negative ? -number : number, language));
            operandNext = false;
            continue;
        }
        if (text.substr(at, kSprite.size()) == kSprite) {
            at += kSprite.size();
            words.push_back(NumberWords(ReadNumber(text, at), language));
            at = std::min(text.size(), text.find('>', at) + 1);
            operandNext = false;
            continue;
        }
        bool matched = false;
        for (const Symbol& symbol : kSymbols) {
            // substr is cut short at the end of the text, so a sign longer than what is left fails
            // to match. The blank that begins " ... " is tested here before blanks are skipped
            // below.
            if (text.substr(at, symbol.shown.size()) != symbol.shown) continue;
            words.push_back(Say(language, symbol.key));
            at += symbol.shown.size();
            // After "²" this is false, so "3²-1" is read as a subtraction.
            operandNext = symbol.operandFollows;
            matched = true;
            break;
        }
        // operandNext stays as it was, so "5 - 3" reads the same as "5-3".
        if (!matched) ++at; // blanks, and anything a question never shows, are not said
    }
    return JoinWords(words, " ");
}

std::string QuestionWords(QuestionMode mode, const QuestionGenerator& question, const std::string& language) {
    const std::string expression = ExpressionWords(question.Question(), language);
    switch (mode) {
    case QuestionMode::Choice: {
        // Letters are given by position, so this order decides which answer is called A. Pointers
        // avoid copying the texts.
        const std::array<const std::string*, 4> choices{&question.ChoiceAnswer1(), &question.ChoiceAnswer2(),
                                                        &question.ChoiceAnswer3(), &question.ChoiceAnswer4()};
        std::vector<std::string> options;
        for (size_t i = 0; i < choices.size(); ++i)
            options.push_back(std::string(1, char('A' + i)) + ": " + ExpressionWords(*choices[i], language));
        return expression + ". " + JoinWords(options, ", ") + ".";
    }
    case QuestionMode::Input: return expression + ".";
    case QuestionMode::TrueFalse:
        return expression + ". " + Alternatives({Say(language, "true"), Say(language, "false")}, language) + "?";
    case QuestionMode::BiggerSmaller:
        return expression + ". " +
               Alternatives({Say(language, "bigger"), Say(language, "equal"), Say(language, "smaller")}, language) +
               "?";
    // Works on the raw text, because ExpressionWords would read "407" as one number; here it
    // becomes "four, zero, seven." Characters other than digits are left out.
    case QuestionMode::Memorize: {
        std::vector<std::string> digits;
        for (char digit : question.Question())
            if (std::isdigit(static_cast<unsigned char>(digit))) digits.push_back(NumberWords(digit - '0', language));
        return JoinWords(digits, ", ") + ".";
    }
    }
    // Reached only for a mode that no case names: the expression is read without options.
    return expression;
}

std::string VerdictWords(bool correct, const std::string& player, const std::string& language) {
    const std::string verdict = Say(language, correct ? "correct" : "incorrect");
    // Without a name the blank has to go as well, so the verdict stands alone.
    return player.empty() ? verdict : player + " " + verdict;
}

} // namespace kalova::speech
