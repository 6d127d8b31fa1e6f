/*
 * Streams the answer log as CSV, daily totals first and single answers after them. Both callbacks
 * write the thirteen columns of the header line in the same order, with empty cells where a total
 * has no value, so a column changed in one place must change in all three. Names, questions and
 * answers go through CsvField.
 */
#include "progress/CsvExport.h"

#include <regex>
#include "progress/AnswerLog.h"
#include "progress/AnswerWords.h"

namespace kalova {
namespace {

bool IsPlainNumber(const std::string& text) {
    static const std::regex number(R"([+-]?[0-9]+(\.[0-9]+)?)");
    return std::regex_match(text, number);
}

} // namespace

std::string CsvField(const std::string& text) {
    std::string field = text;
    // The guard goes in before the quoting so that it ends up inside the quotes: =A1,B1 becomes
    // "'=A1,B1".
    if (!field.empty() && std::string("=+-@\t\r").find(field[0]) != std::string::npos && !IsPlainNumber(field))
        field.insert(0, 1, '\'');
    if (field.find_first_of(",\"\r\n") == std::string::npos) return field;
    std::string quoted = "\"";
    for (char c : field) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + '"';
}

bool WriteAnswersCsv(AnswerLog& log, std::ostream& out) {
    out << "time,screen,player,mode,level,form,question,expected,given,correct,ms,practice,answers\n";
    const auto form = [](int f) { return f >= 0 ? std::to_string(f) : std::string(); };
    const bool totals = log.ForEachDailyTotal([&](const AnswerLog::DailyTotal& t) {
        // The day number times 86400 is the local midnight that starts the day; the first ten
        // characters keep its date alone.
        out << engine::WallClock::Format(engine::LocalSeconds(t.day) * 86400).substr(0, 10) << ",," << CsvField(t.player)
            << ',' << ModeWord(t.mode) << ',' << t.level + 1 << ',' << form(t.form) << ",,,," << t.right << ','
            << t.medianMs << ",," << t.answers << '\n';
    });
    const bool read = log.ForEachAnswer([&](const AnswerRecord& r) {
        const AnswerEvent& e = r.event;
        out << engine::WallClock::Format(r.time) << ',' << ScreenWord(e.screen) << ',' << CsvField(e.player) << ','
            << ModeWord(e.mode) << ',' << e.level + 1 << ',' << form(e.form) << ',' << CsvField(PlainQuestion(e.question))
            << ',' << CsvField(e.expected) << ',' << CsvField(e.given) << ',' << (e.correct ? 1 : 0) << ','
            << e.milliseconds << ',' << (e.practice ? 1 : 0) << ",1\n";
    });
    // Flushing first lets an error of text still in the buffer show in the stream's state.
    out.flush();
    return totals && read && bool(out);
}

} // namespace kalova
