#include "bench/FirstPixels.h"
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <thread>
#include <vector>

namespace bench {

struct FirstPixelsWatch::X {
    Display* display = nullptr;
    Atom pidAtom = None;
};

namespace {

// A window that is not viewable yet answers a read with an error: it is read again later.
int IgnoreErrors(Display*, XErrorEvent*) { return 0; }

long PidOf(Display* d, Atom pidAtom, Window w) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    long pid = -1;
    if (XGetWindowProperty(d, w, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after, &data) == Success &&
        data && count == 1 && format == 32)
        pid = long(*reinterpret_cast<unsigned long*>(data));
    if (data) XFree(data);
    return pid;
}

// Whether the row across the window's middle holds a pixel that is not black.
bool ShowsPixels(Display* d, Window w) {
    XWindowAttributes a;
    if (!XGetWindowAttributes(d, w, &a) || a.map_state != IsViewable || a.width <= 0 || a.height <= 0) return false;
    XImage* row = XGetImage(d, w, 0, a.height / 2, unsigned(a.width), 1, AllPlanes, ZPixmap);
    if (!row) return false;
    bool shown = false;
    for (int x = 0; x < a.width && !shown; ++x) shown = (XGetPixel(row, x, 0) & 0xFFFFFF) != 0;
    XDestroyImage(row);
    return shown;
}

} // namespace

FirstPixelsWatch::FirstPixelsWatch() : x_(std::make_unique<X>()) {}

FirstPixelsWatch::~FirstPixelsWatch() {
    if (x_->display) XCloseDisplay(x_->display);
}

bool FirstPixelsWatch::Open(std::string& error) {
    x_->display = XOpenDisplay(nullptr);
    if (!x_->display) {
        error = "no X display to watch";
        return false;
    }
    XSetErrorHandler(IgnoreErrors);
    x_->pidAtom = XInternAtom(x_->display, "_NET_WM_PID", False);
    XSelectInput(x_->display, DefaultRootWindow(x_->display), SubstructureNotifyMask);
    XSync(x_->display, False);
    return true;
}

double FirstPixelsWatch::Wait(pid_t pid, Clock::time_point since, double timeoutSeconds) {
    Display* d = x_->display;
    const auto deadline = since + std::chrono::duration<double>(timeoutSeconds);
    // Windows come and go during a start (SDL maps and drops one of its own first): every mapped
    // window of the process is read, the newest first.
    std::vector<Window> mapped;
    while (Clock::now() < deadline) {
        while (XPending(d) > 0) {
            XEvent e;
            XNextEvent(d, &e);
            if (e.type == MapNotify) mapped.insert(mapped.begin(), e.xmap.window);
            if (e.type == UnmapNotify) std::erase(mapped, e.xunmap.window);
            if (e.type == DestroyNotify) std::erase(mapped, e.xdestroywindow.window);
        }
        for (Window w : mapped)
            if (PidOf(d, x_->pidAtom, w) == long(pid) && ShowsPixels(d, w))
                return std::chrono::duration<double, std::milli>(Clock::now() - since).count();
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return -1;
}

} // namespace bench
