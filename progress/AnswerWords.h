#pragma once
// How answers are written for people: the fixed English words of the CSV
// columns, and the figures the screen and the report show.
#include <string>
#include "state/AnswerEvent.h"

namespace kalova {

// "single", "duel", "multi".
const char* ScreenWord(AnswerScreen screen);
// "choice", "input", "true_false", "bigger_smaller", "memorize".
const char* ModeWord(QuestionMode mode);
// "2.4 s" (one decimal below a minute, whole seconds above), "–" for no time.
std::string SecondsText(int32_t ms);
// " ↑" for a form rising, " ↓" for one slipping, "" for a steady one.
std::string DirectionMark(int direction);
// A question of the game's rich text as plain words: each picture of N
// ("<sprite=N>") becomes the circled number N, other markup is dropped.
std::string PlainQuestion(const std::string& richText);

} // namespace kalova
