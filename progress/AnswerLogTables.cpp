/*
 * Holds the SQL of the log's three tables and the functions that bind an answer or a journal's
 * number to it. Insert and MarkCommitted neither begin nor commit: the writer calls them between
 * its own BEGIN and COMMIT, so rows and journal number reach the disk together or not at all.
 * Parameters and result columns go by position, so a statement and the code that binds or reads it
 * must change together.
 */
#include "progress/AnswerLogTables.h"

#include <sstream>
#include "engine/SqliteDatabase.h"

namespace kalova {

namespace answer_log_sql {

// Times are local wall-clock seconds; days are those seconds divided by a day.
// Operands are the form's numbers, left to right, separated by blanks.
const std::string kSchema = R"(
CREATE TABLE IF NOT EXISTS answer_log (
    id INTEGER PRIMARY KEY,
    time INTEGER NOT NULL,
    screen INTEGER NOT NULL,
    player TEXT NOT NULL,
    mode INTEGER NOT NULL,
    level INTEGER NOT NULL,
    form INTEGER NOT NULL,
    operands TEXT NOT NULL,
    question TEXT NOT NULL,
    expected TEXT NOT NULL,
    given TEXT NOT NULL,
    correct INTEGER NOT NULL,
    ms INTEGER NOT NULL,
    practice INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS answer_daily (
    day INTEGER NOT NULL,
    player TEXT NOT NULL,
    mode INTEGER NOT NULL,
    level INTEGER NOT NULL,
    form INTEGER NOT NULL,
    answers INTEGER NOT NULL,
    correct INTEGER NOT NULL,
    median_ms INTEGER NOT NULL,
    PRIMARY KEY (day, player, mode, level, form)
) WITHOUT ROWID;
CREATE TABLE IF NOT EXISTS answer_journal (
    journal INTEGER PRIMARY KEY,
    committed INTEGER NOT NULL
);
)";

const std::string kSelectCommitted = "SELECT committed FROM answer_journal WHERE journal = ?1";
// The number never goes down: with 12 stored, marking 9 leaves 12.
const std::string kUpsertCommitted =
    "INSERT INTO answer_journal (journal, committed) VALUES (?1, ?2) ON CONFLICT (journal) DO UPDATE SET "
    "committed = max(committed, excluded.committed)";

// No id is given, so SQLite assigns one above the highest present; the order of ids is thus the
// order of insertion, which the queries below rely on.
const std::string kInsert =
    "INSERT INTO answer_log (time, screen, player, mode, level, form, operands, question, expected, given, "
    "correct, ms, practice) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13)";

namespace {

// A killed game leaves at most the answers of its last moments behind.
const std::string kFindRecent =
    "SELECT 1 FROM answer_log WHERE id > (SELECT coalesce(max(id), 0) - 1000 FROM answer_log) AND time = ?1 AND "
    "player = ?2 AND question = ?3 AND given = ?4 AND ms = ?5";

} // namespace
} // namespace answer_log_sql

// {12, -3, 4} becomes "12 -3 4"; no operands give an empty text.
std::string OperandText(const std::vector<int>& operands) {
    std::string text;
    for (int n : operands) {
        if (!text.empty()) text += ' ';
        text += std::to_string(n);
    }
    return text;
}

// The reverse of OperandText. Reading stops at the first word that is not an int, so "12 x 4"
// gives {12}.
std::vector<int> OperandsOf(const std::string& text) {
    std::vector<int> operands;
    std::istringstream words(text);
    int n = 0;
    while (words >> n) operands.push_back(n);
    return operands;
}

namespace answer_log_sql {

// `error` is set only on failure; callers test whether it is empty to decide if they go on.
bool Insert(engine::SqliteDatabase& db, const AnswerRecord& record, std::string& error) {
    const AnswerEvent& e = record.event;
    engine::SqliteQuery insert(db, kInsert);
    // Screen and mode are stored as numbers, so renumbering either enum would change what rows
    // already stored mean.
    insert.Bind(record.time)
        .Bind(int64_t(e.screen))
        .Bind(e.player)
        .Bind(int64_t(ToInt(e.mode)))
        .Bind(int64_t(e.level))
        .Bind(int64_t(e.form))
        .Bind(OperandText(e.operands))
        .Bind(e.question)
        .Bind(e.expected)
        .Bind(e.given)
        .Bind(int64_t(e.correct))
        .Bind(e.milliseconds)
        .Bind(int64_t(e.practice));
    if (insert.Run()) return true;
    error = insert.Error();
    return false;
}

// Looks at the last 1000 ids: with 5000 the highest, those from 4001 on. Two answers alike in
// second, player, question, text given and milliseconds count as one.
bool IsKept(engine::SqliteDatabase& db, const AnswerRecord& record) {
    const AnswerEvent& e = record.event;
    engine::SqliteQuery find(db, kFindRecent);
    find.Bind(record.time).Bind(e.player).Bind(e.question).Bind(e.given).Bind(e.milliseconds);
    return find.Next();
}

// The writer numbers a new journal's answers from 1, so the 0 of a journal without a row marks
// none of them as committed.
int64_t CommittedOf(engine::SqliteDatabase& db, int journal) {
    engine::SqliteQuery committed(db, kSelectCommitted);
    return committed.Bind(int64_t(journal)).Next() ? committed.Integer(0) : 0;
}

// Committed ahead of its answers, the number would make a replay skip them; committed after them,
// a kill in between would have them inserted twice.
bool MarkCommitted(engine::SqliteDatabase& db, int journal, int64_t sequence, std::string& error) {
    engine::SqliteQuery mark(db, kUpsertCommitted);
    if (mark.Bind(int64_t(journal)).Bind(sequence).Run()) return true;
    error = mark.Error();
    return false;
}

// Oldest first: the daily totals (every folded day is older than the answers
// kept one by one), then the answers in the order given, their day from their time.
const std::string kSelectFacts =
    "SELECT 1, day, form, mode, level, answers, correct, median_ms FROM answer_daily "
    "UNION ALL SELECT 0, time, form, mode, level, 1, correct, ms FROM answer_log";
const std::string kCountRows = "SELECT count(*) FROM answer_log";
// Fold passes the last id read here to kDeleteUpTo. As ids come in ascending order, that removes
// just the rows it added up.
const std::string kSelectOldest =
    "SELECT id, time, player, mode, level, form, correct, ms FROM answer_log ORDER BY id LIMIT ?1";
const std::string kDeleteUpTo = "DELETE FROM answer_log WHERE id <= ?1";
// The five columns are the primary key, so there is one row at most.
const std::string kSelectDaily = "SELECT answers, correct, median_ms FROM answer_daily "
                                 "WHERE day = ?1 AND player = ?2 AND mode = ?3 AND level = ?4 AND form = ?5";
// Replaces the totals rather than adding to them, since Fold has merged the old row already. A
// stored 10 answers with median 1200 and 5 new ones with median 900 arrive as 15 and (900 * 5 +
// 1200 * 10) / 15 = 1100.
const std::string kUpsertDaily =
    "INSERT INTO answer_daily (day, player, mode, level, form, answers, correct, median_ms) "
    "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8) ON CONFLICT (day, player, mode, level, form) DO UPDATE SET "
    "answers = excluded.answers, correct = excluded.correct, median_ms = excluded.median_ms";
// Descending ids put the newest first, so the limit cuts off the oldest misses.
const std::string kSelectRecentMisses =
    "SELECT time, player, question, expected, given, mode, form, operands FROM answer_log WHERE correct = 0 "
    "ORDER BY id DESC LIMIT ?1";
const std::string kSelectAll = "SELECT time, screen, player, mode, level, form, question, expected, given, correct, "
                               "ms, practice FROM answer_log ORDER BY id";
// This order is the primary key's, in which a WITHOUT ROWID table is stored, so SQLite needs no
// separate sort.
const std::string kSelectDailyTotals = "SELECT day, player, mode, level, form, answers, correct, median_ms "
                                       "FROM answer_daily ORDER BY day, player, mode, level, form";

} // namespace answer_log_sql
} // namespace kalova
