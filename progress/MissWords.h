#pragma once
// How a miss reads for the player: a true/false or bigger/smaller answer is
// kept as the option's word ("false"), which tells a child neither the
// result nor anything in Indonesian. These say it in the player's language,
// with the real result beside the right option: "Salah (45:5=9)".
#include <string>
#include "progress/AnswerLog.h"

namespace kalova {

struct MissAnswers {
    std::string expected, given;
};

// `language` "en" or "id"; choice, typed and memorize answers stay as kept.
MissAnswers ReadableAnswers(const AnswerLog::Miss& miss, const std::string& language);

} // namespace kalova
