#pragma once
// One multiplayer match on loopback, played through the driver: a game
// process for each device (the first one hosts), each on its own address of
// the test's own loopback block, so no other test meets them. Every wait is
// an `until` with a time-out, so a test that goes wrong ends instead of
// hanging.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>
#include "tests/e2e/GameProcess.h"
#include "tests/e2e/LoopbackNetwork.h"

namespace kalova::testing {

class MatchTable {
public:
    // One device per name; each names its player so in the main menu. With `windows`
    // every device is a real window on the display, as a player's game is.
    explicit MatchTable(const std::vector<std::string>& names, uint32_t seed = 7, bool windows = false);
    // Device i is a real window when `windowed[i]`, headless otherwise: a table of mixed devices.
    MatchTable(const std::vector<std::string>& names, uint32_t seed, const std::vector<bool>& windowed);

    size_t size() const { return games_.size(); }
    GameProcess& operator[](size_t i) { return *games_[i]; }
    GameProcess& Host() { return *games_[0]; }
    const std::string& Name(size_t i) const { return names_[i]; }
    const std::string& Prefs(size_t i) const { return prefs_[i]->path; }

    // Every device opens the multiplayer screen; the host hosts and the others join it one by one.
    void OpenLobby();
    // The host's match settings.
    void Settings(int mode, int level, int winScore);
    // Every player gets ready; returns once every device has counted down into the first question.
    void StartMatch();
    // Waits on every device still playing (killed ones left out).
    void UntilAll(const std::string& condition, double timeout = 10);
    void UntilQuestion(int number, double timeout = 10);
    // Taps a right or a wrong option of the multiple-choice question open on device i.
    void Answer(size_t i, bool right);
    // The right option's button on device i.
    std::string RightButton(size_t i);
    // Ends device i's process at once, as a crash or a pulled battery would.
    void Kill(size_t i);
    // Asks device i's process to end (SIGTERM, as a desktop's logout or the window's close does) and
    // returns its exit status.
    int Terminate(size_t i);
    // Starts device i again on its profile and has it join the host by its address, as a player would.
    void Restart(size_t i);
    // Ends the host's process at once and starts it again on its profile and address, creating the host as
    // before; its wall clock starts a minute after the others', as a restart takes a while.
    void RestartHost();
    // Freezes (or thaws) device i's process: to everyone else its network is gone.
    void Freeze(size_t i, bool frozen);
    bool Alive(size_t i) const { return alive_[i]; }

    std::string Address(size_t i) const { return net_.Address(int(i)); }

private:
    LoopbackNetwork net_;
    // Every device's wall clock starts at the same moment, unless told another.
    static constexpr const char* kStart = "2026-12-23 10:00:00";
    std::unique_ptr<GameProcess> Launch(size_t i, const char* now = kStart);
    // Device i killed and started again on its profile, in the multiplayer screen.
    void Relaunch(size_t i, const char* now = kStart);
    std::vector<std::string> names_;
    uint32_t seed_ = 7;
    std::vector<bool> windowed_;
    std::vector<std::unique_ptr<TempPrefs>> prefs_;
    std::vector<std::unique_ptr<GameProcess>> games_;
    std::vector<bool> alive_;
};

} // namespace kalova::testing
