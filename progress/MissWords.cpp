#include "progress/MissWords.h"

#include "locale/TextTable.h"
#include "questions/QuestionGenerator.h"

namespace kalova {
namespace {

// The kept words ("true", "bigger", …) are the text keys of the buttons.
std::string OptionWord(const std::string& kept, const std::string& language) {
    const std::string& word = LookupText(language, kept);
    return word.empty() ? kept : word;
}

} // namespace

MissAnswers ReadableAnswers(const AnswerLog::Miss& miss, const std::string& language) {
    // Only the buttons' words are read as such; an answer kept as a number stays as it is.
    if ((miss.mode != QuestionMode::TrueFalse && miss.mode != QuestionMode::BiggerSmaller) ||
        LookupText(language, miss.expected).empty())
        return {miss.expected, miss.given};
    MissAnswers answers{OptionWord(miss.expected, language), OptionWord(miss.given, language)};
    if (const auto result = QuestionGenerator::Replay(miss.form, miss.operands))
        answers.expected += " (" + result->text + "=" + std::to_string(result->value) + ")";
    return answers;
}

} // namespace kalova
