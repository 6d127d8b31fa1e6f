#pragma once
// The player's own program brought to a screen the way a player at a desktop brings it there: keys
// pressed in its real window (xdotool, through the X test extension), no driver. How many Tabs take
// the focus ring to each control is counted beforehand by a headless driver run of the same build, and
// another X client sees from the window's pixels that the screen is up.
#include <string>
#include <sys/types.h>
#include <vector>

namespace bench {

struct KeyRoute {
    std::vector<int> tabs; // Tabs before each Return, one screen after another
    // Where the screen reached shows something that changes every step (a score counting down), in the
    // logical 540x960 frame.
    float x = 0, y = 0, w = 0, h = 0;
};

// Counts the Tabs to each of `controls` in turn, pressing Return on each, then takes where `changing` is
// on the screen they lead to. False with the reason when a control is never reached.
bool CountRoute(const std::string& game, const std::vector<std::string>& options,
                const std::vector<std::string>& controls, const std::string& changing, KeyRoute& route,
                std::string& error);

class KeyboardPlayer {
public:
    KeyboardPlayer();
    ~KeyboardPlayer();
    KeyboardPlayer(const KeyboardPlayer&) = delete;
    KeyboardPlayer& operator=(const KeyboardPlayer&) = delete;

    // Connects to $DISPLAY; false with the reason when there is none or xdotool is missing.
    bool Open(std::string& error);
    // Presses the route's keys in the window of process `pid`, a second apart so that each screen is up
    // before its keys come; true once the route's rectangle has changed at each of several reads 40 ms
    // apart, within `timeoutSeconds`.
    bool Follow(pid_t pid, const KeyRoute& route, double timeoutSeconds);
    // Whether the route's rectangle in the window followed last still changes from read to read.
    bool StillChanging();

private:
    struct X;
    X* x_;
};

} // namespace bench
