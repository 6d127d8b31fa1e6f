/*
 * Holds the one leaderboard in use; Current makes an in-memory one whenever none is set, also
 * after SetCurrent was given null.
 */
#include "engine/Leaderboard.h"

#include "engine/LocalLeaderboard.h"

namespace engine {
namespace {
std::unique_ptr<Leaderboard>& Installed() {
    static std::unique_ptr<Leaderboard> leaderboard;
    return leaderboard;
}
} // namespace

Leaderboard& Leaderboard::Current() {
    if (!Installed()) Installed() = LocalLeaderboard::InMemory({});
    return *Installed();
}

void Leaderboard::SetCurrent(std::unique_ptr<Leaderboard> leaderboard) { Installed() = std::move(leaderboard); }

} // namespace engine
