#pragma once
// What a player sees of a start: the moment a program's window first shows
// pixels that are not black, as another X client watching the display sees
// them. The watch listens for windows mapped on the display before the
// program starts, takes the one whose _NET_WM_PID is the program's, and reads
// a row of pixels across its middle until one is not black. Run it on a
// display whose root is black (Xvfb -br), so an empty window reads black.
#include <chrono>
#include <memory>
#include <string>
#include <sys/types.h>

namespace bench {

class FirstPixelsWatch {
public:
    using Clock = std::chrono::steady_clock;
    FirstPixelsWatch();
    ~FirstPixelsWatch();
    // Connects to $DISPLAY; false (with the reason) when there is none.
    bool Open(std::string& error);
    // Milliseconds from `since` until a window of process `pid` shows a pixel that is not
    // black, or -1 when none did within `timeoutSeconds`.
    double Wait(pid_t pid, Clock::time_point since, double timeoutSeconds);

private:
    struct X;
    std::unique_ptr<X> x_;
};

} // namespace bench
