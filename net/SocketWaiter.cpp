#include "net/SocketWaiter.h"
#include <poll.h>
#include <unistd.h>
#include "engine/Log.h"
#include "engine/LoopWake.h"

namespace net {
namespace {
// A loop that does not read its socket (a driver standing still between commands)
// is reminded this often, rather than woken without end.
constexpr auto kRemindAfter = std::chrono::milliseconds(250);
} // namespace

SocketWaiter::SocketWaiter(int socket) : socket_(socket) {
    if (pipe(stopPipe_) != 0) {
        engine::Log::Write("Network: no wake-up for arriving datagrams; they wait for the next frame");
        return;
    }
    thread_ = std::thread([this] { Watch(); });
}

SocketWaiter::~SocketWaiter() {
    if (thread_.joinable()) {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        serviced_.notify_all();
        char byte = 1;
        ssize_t ignored = write(stopPipe_[1], &byte, 1);
        (void)ignored;
        thread_.join();
    }
    for (int fd : stopPipe_)
        if (fd >= 0) close(fd);
}

void SocketWaiter::Serviced() {
    {
        std::lock_guard lock(mutex_);
        if (watch_) return;
        watch_ = true;
    }
    serviced_.notify_all();
}

void SocketWaiter::Watch() {
    for (;;) {
        {
            std::unique_lock lock(mutex_);
            serviced_.wait_for(lock, kRemindAfter, [this] { return watch_ || stop_; });
            if (stop_) return;
            watch_ = false;
        }
        pollfd fds[2] = {{socket_, POLLIN, 0}, {stopPipe_[0], POLLIN, 0}};
        if (poll(fds, 2, -1) < 0) continue; // a signal: look again
        if (fds[1].revents) return;
        if (fds[0].revents) engine::LoopWake::Wake();
    }
}

} // namespace net
