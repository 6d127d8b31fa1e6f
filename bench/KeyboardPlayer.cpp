/*
 * Works out a key route in a headless driver run, then replays it with xdotool against a real
 * window and judges arrival by pixels alone. CountRoute fills a KeyRoute with Tab counts and a
 * rectangle in logical coordinates. Open must succeed before Follow, which stores the route and
 * window that StillChanging then reads through Pixels. The previous read is kept between calls, so
 * each answer depends on when the last one was made.
 */
#include "bench/KeyboardPlayer.h"
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include "bench/DriverBot.h"

namespace bench {

struct KeyboardPlayer::X {
    Display* display = nullptr;
    Window window = 0;
    KeyRoute route;
    // Pixels of the previous read; empty means there is nothing to compare with.
    std::vector<unsigned long> last;
};

namespace {

using Clock = std::chrono::steady_clock;

// A window that is not viewable yet answers a read with an error: it is read again later.
int IgnoreErrors(Display*, XErrorEvent*) { return 0; }

// The first window of process `pid` on the display, as xdotool finds it by _NET_WM_PID; 0 when none
// shows within `seconds`.
Window WindowOf(pid_t pid, int seconds) {
    // With --sync the search blocks until a window turns up, so `timeout` bounds it; a killed
    // search prints nothing and the scan below leaves 0.
    const std::string command =
        "timeout " + std::to_string(seconds) + " xdotool search --sync --pid " + std::to_string(pid) + " 2>/dev/null";
    unsigned long window = 0;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        if (std::fscanf(pipe, "%lu", &window) != 1) window = 0;
        pclose(pipe);
    }
    return Window(window);
}

// The rectangle's pixels as the display shows them, where the game puts the logical frame in its window
// (as large as fits, centred); empty when the window cannot be read.
std::vector<unsigned long> Pixels(Display* d, Window w, const KeyRoute& r) {
    XWindowAttributes a;
    if (!XGetWindowAttributes(d, w, &a) || a.map_state != IsViewable || a.width <= 0 || a.height <= 0) return {};
    // The smaller ratio makes the whole frame fit. A 1080x1280 window gives min(2, 1.333) = 1.333,
    // so the frame is 720 wide with a 180 pixel margin on each side.
    const float scale = std::min(a.width / 540.f, a.height / 960.f);
    const int x = int((a.width - 540 * scale) / 2 + r.x * scale), y = int((a.height - 960 * scale) / 2 + r.y * scale);
    const int w2 = std::max(1, int(r.w * scale)), h2 = std::max(1, int(r.h * scale));
    // XGetImage fails for a rectangle that reaches outside the window, so such a read counts as
    // empty.
    if (x < 0 || y < 0 || x + w2 > a.width || y + h2 > a.height) return {};
    XImage* image = XGetImage(d, w, x, y, unsigned(w2), unsigned(h2), AllPlanes, ZPixmap);
    if (!image) return {};
    std::vector<unsigned long> pixels;
    pixels.reserve(size_t(w2) * size_t(h2));
    for (int j = 0; j < h2; ++j)
        for (int i = 0; i < w2; ++i) pixels.push_back(XGetPixel(image, i, j));
    XDestroyImage(image);
    return pixels;
}

} // namespace

bool CountRoute(const std::string& game, const std::vector<std::string>& options,
                const std::vector<std::string>& controls, const std::string& changing, KeyRoute& route,
                std::string& error) {
    DriverBot g;
    std::vector<std::string> args = options;
    args.push_back("--headless");
    if (!g.Start(game, args) || !g.Ok("advance 1")) {
        error = "the game did not start under the driver";
        g.Stop();
        return false;
    }
    route = KeyRoute{};
    for (const std::string& control : controls) {
        int tabs = 0;
        while (ValueOf(g.Ask("focus")) != control && tabs < 80 && g.Ok("key Tab")) ++tabs;
        // The cap stops a search round a focus ring that lacks the control; 79 Tabs is the most
        // that can succeed.
        if (tabs == 80 || !g.Ok("key Return") || !g.Ok("advance 0.5")) {
            error = "Tab never reached " + control;
            g.Stop();
            return false;
        }
        // Counted from wherever focus stood after the previous Return, so the counts only hold
        // when replayed in order.
        route.tabs.push_back(tabs);
    }
    const std::string where = ValueOf(g.Ask("where " + changing));
    g.Stop();
    if (std::sscanf(where.c_str(), "%f %f %f %f", &route.x, &route.y, &route.w, &route.h) != 4) {
        error = "no " + changing + " on the screen reached";
        return false;
    }
    return true;
}

KeyboardPlayer::KeyboardPlayer() : x_(new X) {}

KeyboardPlayer::~KeyboardPlayer() {
    if (x_->display) XCloseDisplay(x_->display);
    delete x_;
}

bool KeyboardPlayer::Open(std::string& error) {
    if (std::system("command -v xdotool >/dev/null") != 0) {
        error = "xdotool is not installed (scripts/packages-test.txt)";
        return false;
    }
    x_->display = XOpenDisplay(nullptr);
    if (!x_->display) {
        error = "no display";
        return false;
    }
    // Xlib's default handler ends the process on a protocol error. The handler is process-wide,
    // not per display.
    XSetErrorHandler(IgnoreErrors);
    return true;
}

bool KeyboardPlayer::Follow(pid_t pid, const KeyRoute& route, double timeoutSeconds) {
    const auto deadline = Clock::now() + std::chrono::duration<double>(timeoutSeconds);
    x_->route = route;
    x_->last.clear();
    // Adding 1 keeps the limit above zero, which `timeout` would take as no limit.
    x_->window = WindowOf(pid, int(timeoutSeconds) + 1);
    if (!x_->window) return false;
    // The menu's first frames come before it takes keys: a second, as between the screens.
    std::this_thread::sleep_for(std::chrono::seconds(1));
    const std::string focus = "xdotool windowfocus --sync " + std::to_string(x_->window) + " 2>/dev/null";
    for (int tabs : route.tabs) {
        // Joined with &&, so a failed focus or Tab keeps Return from pressing the wrong control.
        std::string keys = focus;
        for (int i = 0; i < tabs; ++i) keys += " && xdotool key Tab";
        std::system((keys + " && xdotool key Return").c_str());
        std::this_thread::sleep_for(std::chrono::seconds(1));
    }
    int changes = 0;
    while (changes < 5 && Clock::now() < deadline) {
        // One unchanged or failed read starts the count again, so a single transition between
        // screens is not taken for a running score.
        changes = StillChanging() ? changes + 1 : 0;
        std::this_thread::sleep_for(std::chrono::milliseconds(40));
    }
    return changes >= 5;
}

bool KeyboardPlayer::StillChanging() {
    std::vector<unsigned long> now = Pixels(x_->display, x_->window, x_->route);
    const bool changed = !now.empty() && !x_->last.empty() && now != x_->last;
    // Stored even when empty: after a failed read the next call also answers false, and two good
    // reads are needed again.
    x_->last = std::move(now);
    return changed;
}

} // namespace bench
