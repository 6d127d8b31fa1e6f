#pragma once
// The game-services leaderboard: sign-in, score reports and the entries of a
// leaderboard. Results arrive through callbacks, which may run before the
// call returns.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct LeaderboardEntry {
    std::string playerName;
    int64_t score = 0;
    std::string date; // when the score was reached, "YYYY-MM-DD HH:MM:SS" local time
};

class Leaderboard {
public:
    virtual ~Leaderboard() = default;
    virtual void SignIn(std::function<void(bool)> done) = 0;
    virtual bool IsSignedIn() = 0;
    // Posts the signed-in player's score; fails when nobody is signed in.
    virtual void ReportScore(const std::string& leaderboardId, int64_t score, std::function<void(bool)> done) = 0;
    // Each player's best score, best first.
    virtual std::vector<LeaderboardEntry> Entries(const std::string& leaderboardId) = 0;

    // The service the game uses (until set: a local one that saves nothing); tests install their own.
    static Leaderboard& Current();
    static void SetCurrent(std::unique_ptr<Leaderboard> leaderboard);
};

} // namespace engine
