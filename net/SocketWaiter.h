#pragma once
// Wakes the game loop when a socket has something to read, so a datagram is
// handled within a millisecond or two rather than at the loop's next wake.
// It only watches: the socket is read by the loop's own thread, and only
// after the owner has read what woke it does it watch again.
#include <condition_variable>
#include <mutex>
#include <thread>

namespace net {

class SocketWaiter {
public:
    explicit SocketWaiter(int socket);
    ~SocketWaiter();
    SocketWaiter(const SocketWaiter&) = delete;
    SocketWaiter& operator=(const SocketWaiter&) = delete;
    // The owner has read the socket: what arrives from now on wakes the loop again.
    void Serviced();

private:
    void Watch();

    int socket_;
    int stopPipe_[2] = {-1, -1};
    std::mutex mutex_;
    std::condition_variable serviced_;
    bool watch_ = true;
    bool stop_ = false;
    std::thread thread_;
};

} // namespace net
