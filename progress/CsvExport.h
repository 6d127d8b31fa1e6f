#pragma once
// The answer log as CSV for a spreadsheet: a header row
// (time,screen,player,mode,level,form,question,expected,given,correct,ms,practice,answers)
// and one row an answer, oldest first. Levels are written as players see
// them (1 to 10); a memorize string has no form (an empty cell); the
// question is plain text (a picture of N is the circled number N). Older
// answers folded into daily totals come first, one row a total: the day
// without a time, no screen, question or answers, `correct` the number
// right, `ms` their median and `answers` how many they were (1 on every
// other row), so that sums over the columns count every answer.
#include <ostream>
#include <string>

namespace kalova {

class AnswerLog;

// One field, quoted where it holds a comma, quote or line break. A text that
// a spreadsheet would run as a formula (starting with = + - @, a tab or a
// carriage return) is written behind a ' unless it is a plain number, so
// that a given answer "-1" stays a number.
std::string CsvField(const std::string& text);

// False when the log could not be read to the end or the stream failed.
bool WriteAnswersCsv(AnswerLog& log, std::ostream& out);

} // namespace kalova
