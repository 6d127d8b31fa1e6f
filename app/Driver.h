#pragma once
// Scripted control of the game: one command a line on standard input, one
// answer line on standard output ("ok", "ok VALUE" or "err MESSAGE").
#include <string>
#include <vector>
#include "engine/Platform.h"

namespace kalova {

class Driver {
public:
    Driver(engine::Platform* platform, bool live, bool headless);
    // Reads commands until `quit` or the end of input; returns the exit status.
    int Run();
    // Carries out one command line and returns its answer line (without the line break).
    std::string Execute(const std::string& line);

private:
    struct Answer;
    void RunFrames(double seconds); // simulated frames of 1/60 s
    void RunRealFrames(double seconds, const std::vector<std::string>* until, bool& met);
    void Frame(double dt);
    void DrawIfWanted();
    bool Condition(const std::vector<std::string>& cond, std::string& error);

    engine::Platform* platform_;
    bool live_;
    bool headless_;
    bool quit_ = false;
};

} // namespace kalova
