#pragma once
// The answer log's two tables in the profile's database: every answer as it
// was given, and the daily per-form totals that the oldest answers are folded
// into once the log holds more than its limit of rows.
#include <string>
#include "progress/AnswerRecord.h"

namespace engine {
class SqliteDatabase;
}

namespace kalova::answer_log_sql {

// One answer into answer_log; false with SQLite's reason.
bool Insert(engine::SqliteDatabase& db, const AnswerRecord& record, std::string& error);
// Whether the answer is among the last rows already (a journal replayed after
// a kill that came between the commit and the emptying of the journal).
bool IsKept(engine::SqliteDatabase& db, const AnswerRecord& record);

extern const std::string kSchema;
extern const std::string kInsert;
extern const std::string kSelectFacts;
extern const std::string kCountRows;
extern const std::string kSelectOldest;
extern const std::string kDeleteUpTo;
extern const std::string kSelectDaily;
extern const std::string kUpsertDaily;
extern const std::string kSelectRecentMisses;
extern const std::string kSelectAll;

} // namespace kalova::answer_log_sql
