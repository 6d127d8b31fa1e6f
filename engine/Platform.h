#pragma once
// What the game loop needs of the machine it runs on: events, a canvas per
// frame, pictures of frames, links and quitting. The SDL platform provides a
// window or an offscreen frame; tests run the engine with no platform at all.
#include <memory>
#include <string>
#include "engine/Canvas.h"

namespace engine {

constexpr float kLogicalWidth = 540;
constexpr float kLogicalHeight = 960;

class Platform {
public:
    virtual ~Platform() = default;
    // Feeds pending events to Input; waits up to `maxWaitSeconds` for one when nothing is pending.
    // Returns false once the user closed the window.
    virtual bool PumpEvents(double maxWaitSeconds) = 0;
    virtual Canvas& BeginFrame() = 0;                                          // a cleared frame to draw on
    virtual void EndFrame() = 0;                                               // shows it
    [[nodiscard]] virtual bool SaveScreenshot(const std::string& pngPath) = 0; // the last frame drawn
    virtual double Seconds() = 0; // a monotonic clock for the loop's pacing
    virtual void StartTextInput() {}
    virtual void StopTextInput() {}
};

// Hands a link to the system's browser as one argument of a plain process
// launch (never through a shell). The driver replaces it to record links.
class LinkOpener {
public:
    virtual ~LinkOpener() = default;
    virtual void Open(const std::string& url) = 0;
    // Records the link (the driver's `url`) and hands it to the current opener.
    static void OpenLink(const std::string& url);
    static LinkOpener& Current();
    static void SetCurrent(std::unique_ptr<LinkOpener> opener);
    static const std::string& LastUrl();
};

// Quitting is a request the loop honours after the frame.
class Application {
public:
    static void Quit();
    static bool QuitRequested();
    // SIGTERM, SIGINT and SIGHUP ask the loop to quit, as closing the window does, so the game ends
    // as it does then (its peers are told, its files written) instead of dying mid-frame.
    static void QuitOnTerminationSignals();
};

} // namespace engine
