/*
 * Keeps each player's best score in an SQLite table and reads it back ranked. Open uses a file
 * when it can and otherwise falls back to InMemory; both hand the same schema and the same Fits
 * check to the database. SignIn has to come before ReportScore, while Entries needs no sign-in.
 * Callbacks run before the call returns.
 */
#include "engine/LocalLeaderboard.h"

#include "engine/Log.h"
#include "engine/SqliteDatabase.h"
#include "engine/SqlitePreferenceStore.h"
#include "engine/WallClock.h"

namespace engine {
namespace {

// One row for each player of each leaderboard: the best score so far.
const std::string kSchema = R"(
CREATE TABLE IF NOT EXISTS leaderboard_score (
    leaderboard TEXT NOT NULL,
    player TEXT NOT NULL,
    score INTEGER NOT NULL,
    reached TEXT NOT NULL,
    PRIMARY KEY (leaderboard, player)
) WITHOUT ROWID;
)";

// A lower score than the player's best is taken (the report succeeds) but
// changes nothing, as on an outside service.
const std::string kReport =
    "INSERT INTO leaderboard_score (leaderboard, player, score, reached) VALUES (?1, ?2, ?3, ?4) "
    "ON CONFLICT (leaderboard, player) DO UPDATE SET score = excluded.score, reached = excluded.reached "
    "WHERE excluded.score > leaderboard_score.score";

// Equal scores: who reached it first ranks higher.
const std::string kEntries = "SELECT player, score, reached FROM leaderboard_score WHERE leaderboard = ?1 "
                             "ORDER BY score DESC, reached ASC, player ASC";

// Builds both statements without running them and asks whether either failed, so the check itself
// adds no row.
bool Fits(SqliteDatabase& db) { return !SqliteQuery(db, kReport).Failed() && !SqliteQuery(db, kEntries).Failed(); }

} // namespace

LocalLeaderboard::LocalLeaderboard(std::shared_ptr<SqliteDatabase> db, PlayerName playerName)
    : db_(std::move(db)), playerName_(std::move(playerName)) {}

LocalLeaderboard::~LocalLeaderboard() = default;

std::unique_ptr<LocalLeaderboard> LocalLeaderboard::Open(const std::string& path, PlayerName playerName) {
    // The scores live in the player's profile and in no other program's file.
    if (const std::string refusal = path.empty() ? "" : PreferenceFileRefusal(path); !refusal.empty()) {
        Log::Write("leaderboard: " + path + " is left as it is (" + refusal + "); scores are kept in memory only");
        return InMemory(std::move(playerName));
    }
    auto db = SqliteDatabase::Open(path, kSchema, Fits);
    if (!db) return InMemory(std::move(playerName));
    // The constructor is private, which rules out make_unique here.
    return std::unique_ptr<LocalLeaderboard>(new LocalLeaderboard(std::move(db), std::move(playerName)));
}

std::unique_ptr<LocalLeaderboard> LocalLeaderboard::InMemory(PlayerName playerName) {
    return std::unique_ptr<LocalLeaderboard>(
        new LocalLeaderboard(SqliteDatabase::OpenInMemory(kSchema, Fits), std::move(playerName)));
}

void LocalLeaderboard::SignIn(std::function<void(bool)> done) {
    // Held in this object only and not stored, so each new leaderboard starts signed out.
    signedIn_ = true;
    if (done) done(true);
}

bool LocalLeaderboard::IsSignedIn() { return signedIn_; }

void LocalLeaderboard::ReportScore(const std::string& leaderboardId, int64_t score, std::function<void(bool)> done) {
    bool kept = false;
    if (signedIn_ && db_) {
        // The name is asked for at each report and is part of the row's key, so a player whose
        // name changed starts a new row. Without a name function the key is the empty name.
        const std::string player = playerName_ ? playerName_() : std::string();
        SqliteQuery report(*db_, kReport);
        // The values are bound in the order ?1 to ?4. If the stored best is 120, a report of 90 or
        // of 120 leaves the row and its date alone, and 130 replaces both.
        kept = report.Bind(leaderboardId).Bind(player).Bind(score).Bind(WallClock::Format(WallClock::Now())).Run();
        if (!kept) Log::Write("leaderboard: the score of \"" + player + "\" was not saved (" + report.Error() + ")");
    }
    // Reached on failure too, so the caller gets an answer when nobody is signed in or there is no
    // database.
    if (done) done(kept);
}

std::vector<LeaderboardEntry> LocalLeaderboard::Entries(const std::string& leaderboardId) {
    std::vector<LeaderboardEntry> entries;
    if (!db_) return entries;
    SqliteQuery rows(*db_, kEntries);
    rows.Bind(leaderboardId);
    while (rows.Next()) entries.push_back({rows.Text(0), rows.Integer(1), rows.Text(2)});
    // Rows read before the failure are still returned.
    if (rows.Failed()) Log::Write("leaderboard: the scores cannot be read (" + rows.Error() + ")");
    return entries;
}

} // namespace engine
