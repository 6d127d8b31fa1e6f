/*
 * Hands each line to the installed sink or, without one, writes it to standard error and flushes,
 * so it is out before Write returns.
 */
#include "engine/Log.h"
#include <cstdio>

namespace engine {
namespace {
std::function<void(const std::string&)>& Sink() {
    static std::function<void(const std::string&)> sink;
    return sink;
}
} // namespace

void Log::Write(const std::string& line) {
    if (Sink()) {
        Sink()(line);
        return;
    }
    std::fprintf(stderr, "%s\n", line.c_str());
    std::fflush(stderr);
}

void Log::SetSink(std::function<void(const std::string&)> sink) { Sink() = std::move(sink); }

} // namespace engine
