#include "engine/sdl/SdlPlatform.h"
#include <SDL.h>
#include <algorithm>
#include <cstdlib>
#include <future>
#include "engine/Log.h"
#include "engine/LoopWake.h"
#include "engine/SceneManager.h"
#include "engine/sdl/FrameDamage.h"
#include "engine/sdl/SdlCanvas.h"
#include "engine/sdl/SdlEventFeed.h"
#include "engine/sdl/SdlFonts.h"
#include "engine/sdl/SdlImages.h"
#include "engine/sdl/SdlPainter.h"
#include "engine/sdl/SdlWindow.h"
#include "engine/sdl/WindowEventWait.h"

namespace engine {
namespace {

// Headless, only a wake can end the wait; a long one is cut so the loop keeps its say.
constexpr double kMaxHeadlessWait = 1.0;

std::future<SdlFonts::GameFaces>& FontLookup() {
    static std::future<SdlFonts::GameFaces> lookup;
    return lookup;
}

class SdlPlatform : public Platform {
public:
    explicit SdlPlatform(const SdlOptions& options) : options_(options) {}
    ~SdlPlatform() override;
    bool Open(std::string& error);

    bool PumpEvents(double maxWaitSeconds) override;
    Canvas& BeginFrame() override;
    void EndFrame() override;
    bool SaveScreenshot(const std::string& pngPath) override;
    double Seconds() override;
    // The loop asks every frame; SDL resets the input method on each call, so only changes go through.
    void StartTextInput() override {
        if (window_ && !SDL_IsTextInputActive()) SDL_StartTextInput();
    }
    void StopTextInput() override {
        if (window_ && SDL_IsTextInputActive()) SDL_StopTextInput();
    }

private:
    bool Handle(const SDL_Event& e);
    void MeasureWindow();
    bool EnsureWindowRenderer();
    std::unique_ptr<SdlPainter> MakeWindowPainter();
    void Show(const std::vector<DrawOp>& ops);
    bool EnsureOffscreen();

    SdlOptions options_;
    Uint64 start_ = SDL_GetPerformanceCounter();
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SdlFonts> fonts_;
    std::unique_ptr<SdlImages> images_;
    std::unique_ptr<SdlCanvas> canvas_;
    std::unique_ptr<SdlPainter> windowPainter_;
    std::unique_ptr<WindowEventWait> wait_;
    // A software renderer draws on the window's own surface, which keeps the last
    // frame: only what changed is painted and shown. The surface goes stale when
    // the window's size changes.
    bool onSurface_ = false;
    bool surfaceStale_ = false;
    SDL_Rect surfaceSize_{0, 0, 0, 0};
    // What the window shows, to compare the next frame with; all of it is painted
    // again after an expose, a resize or a lost device.
    bool repaintAll_ = true;
    std::vector<DrawOp> shownOps_;
    std::vector<Footprint> shownPlaces_;
    FrameLayout shownLayout_;
    SDL_Rect shownSize_{0, 0, 0, 0};
    PointerSpace space_;
    SdlEventFeed feed_;
    // The logical-size frame that screenshots are drawn on, made when first wanted.
    SDL_Surface* offscreen_ = nullptr;
    SDL_Renderer* offscreenRenderer_ = nullptr;
    std::unique_ptr<SdlPainter> offscreenPainter_;
};

SdlPlatform::~SdlPlatform() {
    if (wait_) LoopWake::SetNotifier(nullptr);
    wait_.reset();
    // Textures go before their renderers, renderers before the window.
    windowPainter_.reset();
    offscreenPainter_.reset();
    if (offscreenRenderer_) SDL_DestroyRenderer(offscreenRenderer_);
    if (offscreen_) SDL_FreeSurface(offscreen_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) {
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    canvas_.reset();
    images_.reset();
    fonts_.reset();
}

namespace {
void SetSdlHints() {
    // Ctrl-C and kill end the process as usual: the driver and tests rely on it,
    // and every saved value is already on disk.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // The click that brings the window to the front is a click too: a player taps once.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
}
} // namespace

bool SdlPlatform::Open(std::string& error) {
    SetSdlHints();
    if (SDL_Init(0) != 0) {
        error = std::string("Cannot start SDL: ") + SDL_GetError();
        return false;
    }
    StartFindingFonts(); // unless the program did already
    std::future<SdlFonts::GameFaces> faces = std::move(FontLookup());
    if (!options_.headless) {
        window_ = OpenGameWindow(options_.title, error);
        if (!window_) return false;
        renderer_ = CreateGameRenderer(window_, error, true);
        if (!renderer_) return false;
    }
    fonts_ = SdlFonts::Open(faces.get(), error);
    if (!fonts_) return false;
    images_ = std::make_unique<SdlImages>();
    canvas_ = std::make_unique<SdlCanvas>(*fonts_, *images_);
    if (options_.headless) return true;
    SDL_RendererInfo info{};
    onSurface_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    if (onSurface_) SDL_GetRendererOutputSize(renderer_, &surfaceSize_.w, &surfaceSize_.h);
    SDL_StopTextInput(); // on until a field asks for it, desktops start with it on
    windowPainter_ = MakeWindowPainter();
    MeasureWindow();
    wait_ = std::make_unique<WindowEventWait>(window_);
    LoopWake::SetNotifier(wait_->Waker());
    return true;
}

void SdlPlatform::MeasureWindow() {
    SDL_GetWindowSize(window_, &space_.windowWidth, &space_.windowHeight);
    if (onSurface_) {
        // The surface keeps its old size until it is made anew: the window tells the new one.
        SDL_GetWindowSizeInPixels(window_, &space_.pixelWidth, &space_.pixelHeight);
        if (space_.pixelWidth != surfaceSize_.w || space_.pixelHeight != surfaceSize_.h) surfaceStale_ = true;
    } else if (!renderer_ || SDL_GetRendererOutputSize(renderer_, &space_.pixelWidth, &space_.pixelHeight) != 0) {
        space_.pixelWidth = space_.windowWidth;
        space_.pixelHeight = space_.windowHeight;
    }
    space_.layout = FrameLayout::Fit(space_.pixelWidth, space_.pixelHeight);
}

bool SdlPlatform::PumpEvents(double maxWaitSeconds) {
    if (!window_) {
        LoopWake::Sleep(std::min(maxWaitSeconds, kMaxHeadlessWait));
        return true;
    }
    MeasureWindow();
    wait_->Wait(maxWaitSeconds); // sleeps in the system until an event, a wake or the deadline
    // Taken from SDL's queue as they are: SDL_PollEvent would read the display again for each.
    SDL_Event e;
    while (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0)
        if (!Handle(e)) return false;
    return true;
}

bool SdlPlatform::Handle(const SDL_Event& e) {
    switch (e.type) {
    case SDL_QUIT: return false;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET: // the textures are gone with the device
        if (windowPainter_) windowPainter_->DropTextures();
        repaintAll_ = true;
        SceneManager::MarkDirty();
        return true;
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_EXPOSED ||
            e.window.event == SDL_WINDOWEVENT_SHOWN || e.window.event == SDL_WINDOWEVENT_RESTORED ||
            e.window.event == SDL_WINDOWEVENT_MAXIMIZED)
            repaintAll_ = true;
        MeasureWindow();
        break;
    default: break;
    }
    feed_.Handle(e, space_);
    return true;
}

Canvas& SdlPlatform::BeginFrame() {
    if (window_) MeasureWindow();
    canvas_->Begin();
    return *canvas_;
}

void SdlPlatform::EndFrame() {
    canvas_->End();
    if (window_) Show(canvas_->LastFrame());
}

std::unique_ptr<SdlPainter> SdlPlatform::MakeWindowPainter() {
    // On the window's own surface a picture may be blended beforehand in the surface's format.
    SDL_Surface* surface = onSurface_ ? SDL_GetWindowSurface(window_) : nullptr;
    return std::make_unique<SdlPainter>(renderer_, *fonts_, *images_,
                                        surface ? surface->format->format : Uint32(SDL_PIXELFORMAT_UNKNOWN));
}

bool SdlPlatform::EnsureWindowRenderer() {
    if (!onSurface_ || !surfaceStale_) return renderer_ != nullptr;
    if (space_.pixelWidth <= 0 || space_.pixelHeight <= 0) return false; // minimised: nothing to show
    // Textures go with their renderer, and the renderer before the surface it draws on.
    windowPainter_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    renderer_ = CreateWindowSurfaceRenderer(window_);
    if (!renderer_) {
        Log::Write(std::string("Cannot draw on the resized window: ") + SDL_GetError());
        return false;
    }
    SDL_GetRendererOutputSize(renderer_, &surfaceSize_.w, &surfaceSize_.h);
    windowPainter_ = MakeWindowPainter();
    surfaceStale_ = false;
    repaintAll_ = true;
    return true;
}

void SdlPlatform::Show(const std::vector<DrawOp>& ops) {
    if (!EnsureWindowRenderer()) {
        repaintAll_ = true;
        return;
    }
    SDL_Rect whole{0, 0, space_.pixelWidth, space_.pixelHeight};
    if (!onSurface_) SDL_GetRendererOutputSize(renderer_, &whole.w, &whole.h);
    const FrameLayout& layout = space_.layout;
    if (layout.scale != shownLayout_.scale || !(layout.offset == shownLayout_.offset) || whole.w != shownSize_.w ||
        whole.h != shownSize_.h)
        repaintAll_ = true;
    std::vector<Footprint> places = repaintAll_ ? windowPainter_->Place(layout, ops)
                                                : windowPainter_->Place(layout, ops, &shownOps_, &shownPlaces_);
    // Only the surface keeps the last picture to paint over.
    std::optional<AddedOnTop> top;
    if (!repaintAll_ && onSurface_) top = FindAddedOnTop(shownOps_, shownPlaces_, ops, places, whole);
    std::vector<SDL_Rect> damage = repaintAll_ ? std::vector<SDL_Rect>{whole}
                                   : top       ? top->damage
                                               : FrameDamage(shownOps_, shownPlaces_, ops, places, whole);
    // The accelerated path keeps no picture between frames: one that changed at all is painted whole.
    if (!onSurface_ && !damage.empty()) damage.assign(1, whole);
    shownLayout_ = layout;
    shownSize_ = whole;
    shownOps_ = ops;
    shownPlaces_ = std::move(places);
    repaintAll_ = false;
    const size_t end = top ? top->first : shownOps_.size();
    for (const SDL_Rect& r : damage)
        windowPainter_->Paint(shownOps_, shownPlaces_, r, options_.bars, options_.background, true, end);
    if (top) {
        windowPainter_->PaintOver(shownOps_, shownPlaces_, top->first, top->over);
        damage.push_back(top->over);
    }
    if (damage.empty()) return;
    if (onSurface_) {
        SDL_RenderFlush(renderer_);
        if (SDL_UpdateWindowSurfaceRects(window_, damage.data(), int(damage.size())) != 0) repaintAll_ = true;
    } else {
        SDL_RenderPresent(renderer_);
    }
}

bool SdlPlatform::EnsureOffscreen() {
    if (offscreenPainter_) return true;
    offscreen_ =
        SDL_CreateRGBSurfaceWithFormat(0, int(kLogicalWidth), int(kLogicalHeight), 32, SDL_PIXELFORMAT_ARGB8888);
    if (offscreen_) offscreenRenderer_ = SDL_CreateSoftwareRenderer(offscreen_);
    if (!offscreenRenderer_) {
        Log::Write(std::string("Cannot make the offscreen frame: ") + SDL_GetError());
        return false;
    }
    offscreenPainter_ = std::make_unique<SdlPainter>(offscreenRenderer_, *fonts_, *images_);
    return true;
}

bool SdlPlatform::SaveScreenshot(const std::string& pngPath) {
    if (!EnsureOffscreen()) return false;
    // The last frame drawn again at the logical size: sharp text, and the same
    // picture whatever the window's size.
    const std::vector<DrawOp>& ops = canvas_->LastFrame();
    std::vector<Footprint> places = offscreenPainter_->Place(FrameLayout{}, ops);
    // Painted plainly, call after call: the picture the window's shortcuts must match.
    offscreenPainter_->Paint(ops, places, {0, 0, offscreen_->w, offscreen_->h}, options_.bars, options_.background,
                             false);
    SDL_RenderFlush(offscreenRenderer_);
    return SdlImages::SavePng(offscreen_, pngPath);
}

double SdlPlatform::Seconds() {
    return double(SDL_GetPerformanceCounter() - start_) / double(SDL_GetPerformanceFrequency());
}

} // namespace

void SetWindowClass(const std::string& appId) {
    // SDL 2 reads the class from the environment only; a class the user set stays.
    setenv("SDL_VIDEO_X11_WMCLASS", appId.c_str(), 0);
    setenv("SDL_VIDEO_WAYLAND_WMCLASS", appId.c_str(), 0);
}

void StartSdlVideo() {
    static bool started = false;
    if (started) return;
    started = true;
    SetSdlHints();
    // Held for the life of the program; a failure shows when the window is opened.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) Log::Write(std::string("SDL video: ") + SDL_GetError());
}

void StartFindingFonts() {
    if (FontLookup().valid()) return;
    if (std::optional<SdlFonts::GameFaces> packaged = SdlFonts::PackagedGameFaces()) {
        std::promise<SdlFonts::GameFaces> found;
        found.set_value(*packaged);
        FontLookup() = found.get_future();
        return;
    }
    FontLookup() = std::async(std::launch::async, SdlFonts::FindGameFaces);
}

std::unique_ptr<Platform> CreateSdlPlatform(const SdlOptions& options, std::string& error) {
    auto platform = std::make_unique<SdlPlatform>(options);
    if (!platform->Open(error)) return nullptr;
    return platform;
}

} // namespace engine
