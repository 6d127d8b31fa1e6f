#include "tests/e2e/GameProcess.h"
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include "app/DriverProtocol.h"

namespace kalova::testing {

GameProcess::GameProcess(std::vector<std::string> options) : GameProcess(std::move(options), {}) {}

namespace {

// With KALOVA_E2E_LOGS set to a folder, each game a test starts writes its whole debug log to a file
// of its own there, named after the test: what a flaky run leaves to read afterwards.
std::string DebugLogPrefix() {
    const char* folder = std::getenv("KALOVA_E2E_LOGS");
    if (!folder || !*folder) return "";
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    return std::string(folder) + "/" + (test ? std::string(test->test_suite_name()) + "." + test->name() : "game");
}

// How long an answer to `line` may take: two minutes for a loaded machine, on top of the time a
// `wait` or `until` line asks the game to run for. (A shorter read would take this line's late
// answer for the next line's.)
std::chrono::steady_clock::duration AnswerWithin(const std::string& line) {
    double seconds = 120;
    std::vector<std::string> words;
    if (SplitDriverLine(line, words) && words.size() >= 2 && (words[0] == "wait" || words[0] == "until")) {
        char* end = nullptr;
        const double runs = std::strtod(words.back().c_str(), &end);
        if (end && *end == '\0' && runs > 0) seconds += runs;
    }
    return std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(seconds));
}

std::string FirstLine(const std::string& path) {
    std::ifstream file(path);
    std::string line;
    std::getline(file, line);
    return line;
}

// Appends to a game's debug log how the game stands as a failed test ends: stopped, running, or
// asleep, and where each thread waits; a game that stopped answering shows which of them it is.
// A game that had already ended (crashed, or killed by something other than its test) says how; then
// it has been reaped here, and whether it was is returned.
bool AppendProcessState(pid_t pid, const std::string& log) {
    std::ofstream out(log, std::ios::app);
    int ended = 0;
    if (waitpid(pid, &ended, WNOHANG) == pid) {
        out << "-- the test failed; this game had already ended: ";
        if (WIFSIGNALED(ended))
            out << "killed by signal " << WTERMSIG(ended) << " (" << strsignal(WTERMSIG(ended)) << ")"
                << (WCOREDUMP(ended) ? ", core dumped" : "") << "\n";
        else
            out << "exit status " << WEXITSTATUS(ended) << "\n";
        return true;
    }
    const std::string proc = "/proc/" + std::to_string(pid);
    std::ifstream status(proc + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("State:", 0) == 0) out << "-- the test failed; this game was then " << line << "\n";
    std::error_code ec;
    for (const auto& task : std::filesystem::directory_iterator(proc + "/task", ec)) {
        const std::string stat = FirstLine(task.path().string() + "/stat");
        const size_t state = stat.rfind(") ");
        out << "--   thread " << task.path().filename().string() << " (" << FirstLine(task.path().string() + "/comm")
            << ") " << (state == std::string::npos ? "?" : stat.substr(state + 2, 1)) << ", waiting in "
            << FirstLine(task.path().string() + "/wchan") << "\n";
    }
    return false;
}

} // namespace

GameProcess::GameProcess(std::vector<std::string> options, std::vector<std::string> launcher) {
    int in[2], out[2];
    if (pipe(in) != 0 || pipe(out) != 0) return;
    const std::string logPrefix = DebugLogPrefix();
    if (!logPrefix.empty()) options.push_back("--verbose");
    pid_ = fork();
    if (pid_ == 0) {
        dup2(in[0], STDIN_FILENO);
        dup2(out[1], STDOUT_FILENO);
        close(in[1]);
        close(out[0]);
        if (!logPrefix.empty()) {
            const std::string log = logPrefix + "." + std::to_string(getpid()) + ".log";
            const int fd = open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
            if (fd >= 0) dup2(fd, STDERR_FILENO);
        }
        std::vector<std::string> args = launcher;
        args.insert(args.end(), {KALOVA_BINARY, "--driver"});
        args.insert(args.end(), options.begin(), options.end());
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    close(in[0]);
    close(out[1]);
    if (!logPrefix.empty() && pid_ > 0) log_ = logPrefix + "." + std::to_string(pid_) + ".log";
    toGame_ = in[1];
    fromGame_ = out[0];
    signal(SIGPIPE, SIG_IGN);
}

GameProcess::~GameProcess() {
    if (pid_ <= 0) return;
    if (!log_.empty() && ::testing::Test::HasFailure() && AppendProcessState(pid_, log_)) pid_ = -1;
    if (toGame_ >= 0) {
        ssize_t ignored = write(toGame_, "quit\n", 5);
        (void)ignored;
        close(toGame_);
    }
    // Give it a moment to leave on its own, then make sure.
    for (int i = 0; i < 100 && pid_ > 0; ++i) {
        if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
            pid_ = -1;
            break;
        }
        usleep(20000);
    }
    if (pid_ > 0) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    if (fromGame_ >= 0) close(fromGame_);
}

std::string GameProcess::Send(const std::string& line) {
    std::string msg = line + "\n";
    if (write(toGame_, msg.data(), msg.size()) != ssize_t(msg.size())) return "";
    return ReadAnswer(std::chrono::steady_clock::now() + AnswerWithin(line));
}

std::vector<std::string> GameProcess::SendTogether(const std::vector<std::string>& lines, double timeout) {
    std::string msg;
    for (const std::string& line : lines) msg += line + "\n";
    std::vector<std::string> answers(lines.size());
    if (write(toGame_, msg.data(), msg.size()) != ssize_t(msg.size())) return answers;
    const auto deadline = std::chrono::steady_clock::now() +
                          std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                              std::chrono::duration<double>(timeout));
    for (std::string& answer : answers) answer = ReadAnswer(deadline);
    return answers;
}

std::string GameProcess::ReadAnswer(std::chrono::steady_clock::time_point deadline) {
    while (true) {
        size_t nl = buffered_.find('\n');
        if (nl != std::string::npos) {
            std::string answer = buffered_.substr(0, nl);
            buffered_.erase(0, nl + 1);
            return answer;
        }
        int left = int(
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count());
        if (left <= 0) return "";
        pollfd p{fromGame_, POLLIN, 0};
        if (poll(&p, 1, left) <= 0) return "";
        char buf[4096];
        ssize_t n = read(fromGame_, buf, sizeof buf);
        if (n <= 0) return "";
        buffered_.append(buf, size_t(n));
    }
}

std::string GameProcess::Value(const std::string& line) {
    std::string answer = Send(line);
    EXPECT_EQ(answer.rfind("ok ", 0), 0u) << line << " answered: " << answer;
    if (answer.rfind("ok ", 0) != 0) return "";
    std::vector<std::string> words;
    std::string rest = answer.substr(3);
    // Several words come back as they stand, so a list such as 0 1 2 stays one string; a single
    // word loses its quotes.
    if (!SplitDriverLine(rest, words) || words.size() != 1) return rest;
    return words[0];
}

void GameProcess::Ok(const std::string& line) { EXPECT_EQ(Send(line), "ok") << line; }

bool GameProcess::Until(const std::string& line, const std::function<bool(const std::string&)>& holds, double timeout) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeout);
    // Bounded in count as well as time: a game that answers at once still gets only so many tries.
    for (int tries = 0; tries < 10000; ++tries) {
        const std::string answer = Send(line);
        if (holds(answer)) return true;
        if (answer.empty() || std::chrono::steady_clock::now() >= end) return false;
        Send("wait 0.05");
    }
    return false;
}

int GameProcess::WaitExit() {
    int status = 0;
    for (int i = 0; i < 500; ++i) {
        if (waitpid(pid_, &status, WNOHANG) == pid_) {
            pid_ = -1;
            // A death by signal becomes 128 plus its number, so SIGKILL (9) gives 137. The -1
            // below means no exit was seen in about ten seconds.
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        }
        usleep(20000);
    }
    return -1;
}

TempPrefs::TempPrefs() {
    char pattern[] = "/tmp/kalova-test-XXXXXX";
    folder = mkdtemp(pattern);
    path = folder + "/prefs.db";
}

TempPrefs::~TempPrefs() {
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
}

std::string Quote(const std::string& word) { return QuoteDriverWord(word); }

} // namespace kalova::testing
