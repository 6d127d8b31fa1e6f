#pragma once
// The answer log's tables in the profile's database: every answer as it was
// given, the daily per-form totals that the oldest answers are folded into
// once the log holds more than its limit of rows, and how far each journal's
// answers are committed.
#include <string>
#include "progress/AnswerRecord.h"

namespace engine {
class SqliteDatabase;
}

namespace kalova::answer_log_sql {

// One answer into answer_log; false with SQLite's reason.
bool Insert(engine::SqliteDatabase& db, const AnswerRecord& record, std::string& error);
// Whether the answer is among the last rows already: for the journal of an
// earlier build, whose lines carry no sequence number.
bool IsKept(engine::SqliteDatabase& db, const AnswerRecord& record);
// The last sequence number committed of a journal (0: none yet), and its raise
// in the transaction that commits the answers up to `sequence`.
int64_t CommittedOf(engine::SqliteDatabase& db, int journal);
bool MarkCommitted(engine::SqliteDatabase& db, int journal, int64_t sequence, std::string& error);

extern const std::string kSchema;
extern const std::string kInsert;
extern const std::string kSelectFacts;
extern const std::string kCountRows;
extern const std::string kSelectOldest;
extern const std::string kDeleteUpTo;
extern const std::string kSelectDaily;
extern const std::string kUpsertDaily;
extern const std::string kUpsertCommitted;
extern const std::string kSelectRecentMisses;
extern const std::string kSelectAll;
extern const std::string kSelectDailyTotals;

} // namespace kalova::answer_log_sql
