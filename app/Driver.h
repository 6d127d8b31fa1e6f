#pragma once
// Scripted control of the game: one command a line on standard input, one
// answer line on standard output ("ok", "ok VALUE" or "err MESSAGE"). The
// commands are served between two frames of the game's one loop; with
// `live` the loop runs in real time between them, without it the game stands
// still until a command moves it.
#include <string>
#include <vector>
#include "engine/Platform.h"

namespace kalova {

class Driver {
public:
    using Words = std::vector<std::string>;
    struct Command {
        const char* name;
        const char* arguments; // as the documentation writes them
        size_t leastArguments, mostArguments;
        std::string (Driver::*run)(const Words& words); // words[0] is the command's name
    };
    // Every command the driver knows, in the order the documentation lists them.
    static const std::vector<Command>& Commands();

    // `platform` draws screenshots (nullptr: none can be taken).
    Driver(engine::Platform* platform, bool live);
    // Reads commands until `quit` or the end of input; returns the exit status.
    int Run();
    // Carries out one command line and returns its answer line (without the line break).
    std::string Execute(const std::string& line);

private:
    void NextFrame(); // the next frame of the loop: at once when standing still, in real time when live
    bool Condition(const Words& cond, std::string& error);

    std::string Scene(const Words& w);
    std::string Tap(const Words& w);
    std::string Key(const Words& w);
    std::string Type(const Words& w);
    std::string Select(const Words& w);
    std::string Text(const Words& w);
    std::string Drawn(const Words& w);
    std::string Where(const Words& w);
    std::string Frames(const Words& w);
    std::string Visible(const Words& w);
    std::string Count(const Words& w);
    std::string Children(const Words& w);
    std::string Advance(const Words& w);
    std::string Wait(const Words& w);
    std::string Until(const Words& w);
    std::string State(const Words& w);
    std::string HostAnswer(const Words&);
    std::string Answer(const Words& w);
    std::string PrefInt(const Words& w);
    std::string PrefString(const Words& w);
    std::string SetPrefInt(const Words& w);
    std::string SetPrefString(const Words& w);
    std::string Now(const Words& w);
    std::string Sound(const Words& w);
    std::string Music(const Words& w);
    std::string Url(const Words& w);
    std::string Players(const Words& w);
    std::string AddPlayer(const Words& w);
    std::string ChoosePlayer(const Words& w);
    std::string Speech(const Words& w);
    std::string Focus(const Words& w);
    std::string Screenshot(const Words& w);
    std::string Quit(const Words& w);

    engine::Platform* platform_;
    bool live_;
    bool quit_ = false;
};

} // namespace kalova
