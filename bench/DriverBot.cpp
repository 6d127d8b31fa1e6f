/*
 * Runs the game as a child process with --driver and talks to it in lines of text over two pipes,
 * one to its standard input and one from its standard output. Start comes first; Ask then sends a
 * line and waits for the next one back. Bytes that arrive beyond a line stay in buf_ for the next
 * Read, so answers come out in the order they were sent.
 */
#include "bench/DriverBot.h"
#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace bench {

using Clock = std::chrono::steady_clock;

bool DriverBot::Start(const std::string& game, const std::vector<std::string>& options,
                      const std::vector<std::string>& launcher) {
    int in[2], out[2];
    if (pipe(in) != 0 || pipe(out) != 0) return false;
    pid_ = fork();
    if (pid_ == 0) {
        dup2(in[0], STDIN_FILENO);
        dup2(out[1], STDOUT_FILENO);
        int null = open("/dev/null", O_WRONLY);
        dup2(null, STDERR_FILENO);
        close(in[1]);
        close(out[0]);
        std::vector<std::string> args = launcher;
        args.push_back(game);
        args.push_back("--driver");
        args.insert(args.end(), options.begin(), options.end());
        std::vector<char*> argv;
        // The pointers reach into the strings of args, so args must be complete before this loop.
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    // With the child's ends closed here, its exit shows up as end of file in Receive.
    close(in[0]);
    close(out[1]);
    to_ = in[1];
    from_ = out[0];
    return pid_ > 0;
}

void DriverBot::Stop() {
    if (pid_ <= 0) return;
    Write("quit");
    close(to_);
    // Up to 100 waits of 20 ms, about two seconds, for the game to leave by itself.
    for (int i = 0; i < 100 && waitpid(pid_, nullptr, WNOHANG) != pid_; ++i) usleep(20000);
    // Zero means still running; a child already reaped by the loop gives -1 and is not killed.
    if (waitpid(pid_, nullptr, WNOHANG) == 0) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    close(from_);
    pid_ = -1;
}

void DriverBot::Write(const std::string& line) {
    std::string l = line + "\n";
    ssize_t ignored = write(to_, l.data(), l.size());
    (void)ignored;
}

std::string DriverBot::Read(double timeout) {
    // One deadline for the whole line: pieces that trickle in don't extend the wait.
    auto deadline = Clock::now() + std::chrono::duration<double>(timeout);
    for (;;) {
        std::string line;
        if (TakeLine(line)) return line;
        int left = int(std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count());
        if (left <= 0) return "";
        pollfd p{from_, POLLIN, 0};
        if (poll(&p, 1, left) <= 0 || !Receive()) return "";
    }
}

std::string DriverBot::Ask(const std::string& line, double timeout) {
    Write(line);
    return Read(timeout);
}

bool DriverBot::TakeLine(std::string& line) {
    size_t nl = buf_.find('\n');
    if (nl == std::string::npos) return false;
    line = buf_.substr(0, nl);
    buf_.erase(0, nl + 1);
    return true;
}

bool DriverBot::Receive() {
    char chunk[4096];
    ssize_t n = read(from_, chunk, sizeof chunk);
    if (n <= 0) return false;
    buf_.append(chunk, size_t(n));
    return true;
}

std::string ValueOf(const std::string& answer) {
    if (answer.rfind("ok ", 0) != 0) return "";
    // `ok "3+4"` gives `3+4`; escapes inside the quotes stay as they are.
    std::string v = answer.substr(3);
    if (v.size() >= 2 && v.front() == '"') v = v.substr(1, v.size() - 2);
    return v;
}

double ProcessCpuSeconds(pid_t pid) {
    std::error_code ec;
    unsigned long long total = 0;
    for (const auto& task : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task", ec)) {
        std::ifstream in(task.path() / "schedstat");
        // The first field of schedstat is the thread's time on the CPU in nanoseconds.
        unsigned long long ns = 0;
        if (in >> ns) total += ns;
    }
    return double(total) / 1e9;
}

} // namespace bench
