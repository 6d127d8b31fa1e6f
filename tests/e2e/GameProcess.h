#pragma once
// Runs the real game binary under the driver and talks to it line by line:
// what a test sees is what any script sees.
#include <chrono>
#include <functional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace kalova::testing {

class GameProcess {
public:
    // Starts `kalova --driver` with the given extra options (e.g. --headless, --prefs, --seed).
    explicit GameProcess(std::vector<std::string> options);
    // Started through `launcher` (a command whose last arguments are the game's command line).
    GameProcess(std::vector<std::string> options, std::vector<std::string> launcher);
    ~GameProcess(); // ends the process (quit, then kill if it hangs)
    GameProcess(const GameProcess&) = delete;

    // Sends one command line and returns the answer line; "" when the game is gone or has not answered
    // two minutes past the time the line asks it to run for (a `wait` or an `until`).
    std::string Send(const std::string& line);
    // Sends the lines in one write, as a script or a pipe may deliver them, and returns one answer
    // for each in order; "" for each answer that did not come within `timeout` seconds.
    std::vector<std::string> SendTogether(const std::vector<std::string>& lines, double timeout = 120);
    // The VALUE of an "ok VALUE" answer, unquoted; fails the test on anything else.
    std::string Value(const std::string& line);
    // Sends a command that must answer exactly "ok".
    void Ok(const std::string& line);
    // Sends `line` again until its answer satisfies `holds` or `timeout` seconds have passed, the game
    // running its loop between tries; whether it held. A miss before that is no failure.
    bool Until(const std::string& line, const std::function<bool(const std::string& answer)>& holds,
               double timeout = 10);
    // Waits for the process to end and returns its exit status.
    int WaitExit();
    pid_t pid() const { return pid_; }

private:
    std::string ReadAnswer(std::chrono::steady_clock::time_point deadline);

    pid_t pid_ = -1;
    int toGame_ = -1;
    int fromGame_ = -1;
    std::string buffered_;
    std::string log_; // the game's debug log, when a test run keeps them (KALOVA_E2E_LOGS)
};

// A fresh preference file in a temporary folder, removed with the object.
struct TempPrefs {
    TempPrefs();
    ~TempPrefs();
    std::string folder;
    std::string path;
};

// Quotes a word for a driver line when it needs it.
std::string Quote(const std::string& word);

} // namespace kalova::testing
