/*
 * Hands a line to the installed sink if there is one, else to standard error, where debug lines
 * also need the verbose flag and problems do not.
 */
#include "engine/Log.h"
#include <atomic>
#include <cstdio>

namespace engine {
namespace {
// Made on first use, so a line logged during static initialisation finds it constructed.
std::function<void(const std::string&)>& Sink() {
    static std::function<void(const std::string&)> sink;
    return sink;
}

// Read from the audio and speech threads too.
std::atomic<bool> verbose{false};

void Print(const std::string& line) {
    std::fprintf(stderr, "%s\n", line.c_str());
    std::fflush(stderr);
}
} // namespace

void Log::Write(const std::string& line) {
    if (Sink()) {
        Sink()(line);
        return;
    }
    if (verbose) Print(line);
}

void Log::Problem(const std::string& sentence) {
    if (Sink()) {
        Sink()(sentence);
        return;
    }
    Print("kalova: " + sentence);
}

void Log::SetVerbose(bool on) { verbose = on; }

bool Log::Verbose() { return verbose; }

void Log::SetSink(std::function<void(const std::string&)> sink) { Sink() = std::move(sink); }

} // namespace engine
