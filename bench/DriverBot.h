#pragma once
// One game process under the driver (`kalova --driver`), spoken to a line at
// a time, for the benchmarks that play the real program.
#include <string>
#include <sys/types.h>
#include <vector>

namespace bench {

class DriverBot {
public:
    std::string name, address;

    // Starts GAME --driver OPTIONS..., its debug log thrown away; under LAUNCHER... when one is given
    // (e.g. `ip netns exec NS`).
    bool Start(const std::string& game, const std::vector<std::string>& options,
               const std::vector<std::string>& launcher = {});
    void Stop(); // quit, then kill if it hangs
    void Write(const std::string& line);
    // The next answer line; "" after the time-out.
    std::string Read(double timeout);
    std::string Ask(const std::string& line, double timeout = 30);
    bool Ok(const std::string& line, double timeout = 30) { return Ask(line, timeout) == "ok"; }
    // A whole line already received, without waiting.
    bool TakeLine(std::string& line);
    // Reads what has arrived; false when the process is gone.
    bool Receive();
    int Descriptor() const { return from_; }
    pid_t Pid() const { return pid_; }

private:
    pid_t pid_ = -1;
    int to_ = -1, from_ = -1;
    std::string buf_;
};

// The VALUE of an "ok VALUE" answer without its quotes, or "".
std::string ValueOf(const std::string& answer);

// CPU time of every thread of a process, to the nanosecond as the scheduler counts it
// (the clock ticks of /proc/PID/stat are 10 ms, too coarse for an idle process).
double ProcessCpuSeconds(pid_t pid);

} // namespace bench
