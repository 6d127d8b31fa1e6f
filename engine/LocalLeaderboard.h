#pragma once
// The leaderboard service of this device, where no outside one exists:
// signing in always succeeds, and each player's best score is kept, with
// the date it was reached, in a table of the preference file.
#include "engine/Leaderboard.h"

namespace engine {

class SqliteDatabase;

class LocalLeaderboard final : public Leaderboard {
public:
    // Gives the display name of the player at the moment of each report.
    using PlayerName = std::function<std::string()>;

    // Scores kept in the file at `path`; in memory (logged) when no file can be used there.
    static std::unique_ptr<LocalLeaderboard> Open(const std::string& path, PlayerName playerName);
    static std::unique_ptr<LocalLeaderboard> InMemory(PlayerName playerName);
    ~LocalLeaderboard() override;

    void SignIn(std::function<void(bool)> done) override;
    bool IsSignedIn() override;
    void ReportScore(const std::string& leaderboardId, int64_t score, std::function<void(bool)> done) override;
    std::vector<LeaderboardEntry> Entries(const std::string& leaderboardId) override;

private:
    LocalLeaderboard(std::shared_ptr<SqliteDatabase> db, PlayerName playerName);

    std::shared_ptr<SqliteDatabase> db_;
    PlayerName playerName_;
    bool signedIn_ = false;
};

} // namespace engine
