#include "app/DriverInput.h"
#include <cerrno>
#include <deque>
#include <mutex>
#include <thread>
#include <unistd.h>
#include "engine/LoopWake.h"

namespace kalova {

struct DriverInput::Shared {
    std::mutex mutex;
    std::deque<std::string> lines;
    bool ended = false;
};

DriverInput::DriverInput() : shared_(std::make_shared<Shared>()) {
    // Left to run: it may be blocked in read() when the game quits, and the process ends it.
    std::thread([shared = shared_] {
        std::string pending;
        char buf[4096];
        for (;;) {
            ssize_t n = read(STDIN_FILENO, buf, sizeof buf);
            if (n < 0 && errno == EINTR) continue; // a signal (a child that ended) is no end of input
            std::lock_guard lock(shared->mutex);
            if (n <= 0) {
                if (!pending.empty()) shared->lines.push_back(pending); // a last line without its break
                shared->ended = true;
                break;
            }
            pending.append(buf, size_t(n));
            for (size_t nl; (nl = pending.find('\n')) != std::string::npos; pending.erase(0, nl + 1))
                shared->lines.push_back(pending.substr(0, nl));
            if (!shared->lines.empty()) engine::LoopWake::Wake();
        }
        engine::LoopWake::Wake();
    }).detach();
}

bool DriverInput::TakeLine(std::string& line) {
    std::lock_guard lock(shared_->mutex);
    if (shared_->lines.empty()) return false;
    line = std::move(shared_->lines.front());
    shared_->lines.pop_front();
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return true;
}

bool DriverInput::Ended() {
    std::lock_guard lock(shared_->mutex);
    return shared_->ended && shared_->lines.empty();
}

} // namespace kalova
