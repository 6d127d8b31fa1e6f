/*
 * Runs one game process per player and plays a match across them through driver commands. Names,
 * profiles, processes and alive flags are vectors sharing one index, and device 0 is the host. A
 * match goes through OpenLobby, Settings and StartMatch in that order, then through answers and
 * waits for the next question. Kill and Terminate clear a device's alive flag, which makes
 * StartMatch and UntilAll pass it over, and Relaunch sets it again.
 */
#include "tests/e2e/match/MatchTable.h"
#include <gtest/gtest.h>
#include <signal.h>
#include <sstream>
#include <unistd.h>

namespace kalova::testing {

namespace {

// Where the lobby's own controls are found by the driver.
const char* kHostButton = "buttonCreateHost";
const char* kJoinButton = "buttonJoinHost";
const char* kAddressField = "ipInput";

std::string Seconds(double s) {
    std::ostringstream out;
    out << s;
    return out.str();
}

} // namespace

// Index i picks the profile, seed and address alike, so a device started again gets the same
// three. With seed 7, devices 0, 1 and 2 run on 7, 8 and 9.
std::unique_ptr<GameProcess> MatchTable::Launch(size_t i, const char* now) {
    std::vector<std::string> options{"--live", "--prefs", prefs_[i]->path, "--seed", std::to_string(seed_ + i),
                                     "--now",  now};
    if (!windowed_[i]) options.push_back("--headless");
    for (const std::string& option : net_.GameOptions(int(i))) options.push_back(option);
    return std::make_unique<GameProcess>(options);
}

MatchTable::MatchTable(const std::vector<std::string>& names, uint32_t seed, bool windows)
    : MatchTable(names, seed, std::vector<bool>(names.size(), windows)) {}

MatchTable::MatchTable(const std::vector<std::string>& names, uint32_t seed, const std::vector<bool>& windowed)
    : names_(names), seed_(seed), windowed_(windowed) {
    EXPECT_TRUE(net_.Ok()) << "no free loopback block";
    for (size_t i = 0; i < names.size(); ++i) {
        // The profile goes in before Launch, which reads prefs_[i].
        prefs_.push_back(std::make_unique<TempPrefs>());
        games_.push_back(Launch(i));
        alive_.push_back(true);
        GameProcess& game = *games_.back();
        game.Ok("tap buttonPlayerInfo");
        game.Ok("type inputUserName " + Quote(names[i]));
    }
}

void MatchTable::OpenLobby() {
    for (size_t i = 0; i < size(); ++i) {
        GameProcess& game = *games_[i];
        game.Ok("tap buttonMulti");
        game.Ok("until scene MultiScene 5");
        if (i == 0) {
            game.Ok(std::string("tap ") + kHostButton);
        } else {
            game.Ok("type " + std::string(kAddressField) + " " + Address(0));
            game.Ok(std::string("tap ") + kJoinButton);
        }
        // One at a time, so every device's own row is the one at its place in the list.
        std::string row = "playerRow" + std::to_string(i);
        // For i = 2 this waits for playerRow2 on devices 0, 1 and 2 before the next one joins.
        for (size_t j = 0; j <= i; ++j) games_[j]->Ok("until visible " + row + " 10");
    }
}

void MatchTable::Settings(int mode, int level, int winScore) {
    GameProcess& host = Host();
    host.Ok("type inputMaxScore " + std::to_string(winScore));
    host.Ok("tap buttonChange");
    const char* modes[] = {"buttonModeChoice", "buttonModeInput", "buttonModeTrueFalse", "buttonModeBiggerSmaller",
                           "buttonModeMemorize"};
    host.Ok(std::string("tap ") + modes[mode]);
    host.Ok("tap " + std::to_string(level));
    for (size_t i = 1; i < size(); ++i) games_[i]->Ok("until text inputMaxScore " + std::to_string(winScore) + " 5");
}

void MatchTable::StartMatch() {
    for (size_t i = 0; i < size(); ++i)
        if (alive_[i]) games_[i]->Ok("tap playerRow" + std::to_string(i) + "/readyButton");
    // Five seconds of the lobby's countdown, the load, then three of the screen's own.
    UntilAll("scene MultiPlayScene", 15);
    UntilQuestion(1, 10);
    // A device that loaded the screen late is still counting down when the host's first question
    // comes: its number shows, but the countdown covers the answers for a moment longer.
    UntilAll("hidden panelCountdown", 10);
}

void MatchTable::UntilAll(const std::string& condition, double timeout) {
    // Devices are waited on in turn, each with the full time-out: three devices at 10 seconds can
    // take 30. A failure does not stop the loop, so every late device is named.
    for (size_t i = 0; i < size(); ++i) {
        if (!alive_[i]) continue;
        EXPECT_EQ(games_[i]->Send("until " + condition + " " + Seconds(timeout)), "ok")
            << names_[i] << ": until " << condition;
    }
}

void MatchTable::UntilQuestion(int number, double timeout) {
    UntilAll("text textQuestionNo " + Quote("Question: " + std::to_string(number)), timeout);
}

std::string MatchTable::RightButton(size_t i) {
    // The device must have the question open; only the host knows its answer before it closes.
    const std::string open = games_[i]->Send("answer");
    // A reply of "err hidden" counts as an open question whose answer the device does not know.
    EXPECT_TRUE(open == "err hidden" || open.rfind("ok ", 0) == 0) << names_[i] << " has no open question: " << open;
    std::istringstream answer(Host().Value("host-answer"));
    std::string text;
    int option = -1;
    answer >> text >> option;
    EXPECT_GE(option, 0) << names_[i] << " has no open question";
    // The check above does not stop the method, so a missing option falls back to A and the
    // remainder keeps the index inside the four letters.
    return std::string("button") + "ABCD"[option < 0 ? 0 : option % 4];
}

void MatchTable::Answer(size_t i, bool right) {
    std::string button = RightButton(i);
    if (!right) button.back() = button.back() == 'A' ? 'B' : 'A';
    games_[i]->Ok("tap " + button);
}

void MatchTable::Kill(size_t i) {
    if (!alive_[i]) return;
    alive_[i] = false;
    // SIGKILL cannot be caught, so the game gets no chance to announce that it is closing.
    kill(games_[i]->pid(), SIGKILL);
}

int MatchTable::Terminate(size_t i) {
    alive_[i] = false;
    kill(games_[i]->pid(), SIGTERM);
    return games_[i]->WaitExit();
}

void MatchTable::Relaunch(size_t i, const char* now) {
    Kill(i);
    // The old process must be gone before the new one takes over its profile and address. Kill
    // does nothing if the test already killed the device, and the wait still applies.
    games_[i]->WaitExit();
    games_[i] = Launch(i, now);
    alive_[i] = true;
    games_[i]->Ok("tap buttonMulti");
    games_[i]->Ok("until scene MultiScene 5");
}

void MatchTable::Restart(size_t i) {
    Relaunch(i);
    GameProcess& game = *games_[i];
    game.Ok("type " + std::string(kAddressField) + " " + Address(0));
    game.Ok(std::string("tap ") + kJoinButton);
}

void MatchTable::RestartHost() {
    Relaunch(0, "2026-12-23 10:01:00");
    Host().Ok(std::string("tap ") + kHostButton);
}

// A stopped process keeps its state and alive_ stays true, so UntilAll still waits on a frozen
// device; ask the others by index meanwhile.
void MatchTable::Freeze(size_t i, bool frozen) { kill(games_[i]->pid(), frozen ? SIGSTOP : SIGCONT); }

} // namespace kalova::testing
