#pragma once
// The debug log: diagnostic lines for developers, never for players.
// Lines go to standard error (standard output belongs to the driver).
#include <functional>
#include <string>

namespace engine {

class Log {
public:
    static void Write(const std::string& line);
    // Tests capture lines by installing a sink; nullptr restores stderr.
    static void SetSink(std::function<void(const std::string&)> sink);
};

} // namespace engine
