#include "engine/sdl/SdlWindow.h"
#include <algorithm>
#include <cstring>
#include <filesystem>
#include "engine/Log.h"
#include "engine/Platform.h"

namespace engine {
namespace {

constexpr float kShareOfDisplayHeight = 0.75f;

enum class RendererChoice { Software, Accelerated, Automatic };

// KALOVA_RENDERER: "software" or "accelerated"; anything else leaves the choice to us.
RendererChoice RendererOverride(const char* value) {
    if (!value) return RendererChoice::Automatic;
    if (std::strcmp(value, "software") == 0) return RendererChoice::Software;
    if (std::strcmp(value, "accelerated") == 0) return RendererChoice::Accelerated;
    return RendererChoice::Automatic;
}

// An OpenGL renderer string of a software rasteriser, e.g. "llvmpipe (LLVM 15.0.6, 256 bits)".
bool IsSoftwareGl(const std::string& glRenderer) {
    for (const char* soft : {"llvmpipe", "softpipe", "SVGA3D", "Software Rasterizer", "swrast"})
        if (glRenderer.find(soft) != std::string::npos) return true;
    return false;
}

// Linux without a DRM device has no GPU to speak of: OpenGL there is Mesa's
// software rasteriser, costly to start and no faster than SDL's own.
bool HasGpuDevice() {
#if defined(__linux__) && !defined(__ANDROID__)
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec)) {
        std::string name = entry.path().filename().string();
        if (name.rfind("renderD", 0) == 0 || name.rfind("card", 0) == 0) return true;
    }
    return false;
#else
    return true;
#endif
}

bool IsInvisibleDriver(const char* driver) {
    return driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

// The OpenGL renderer string of the renderer's context, or "" for other kinds of renderer.
std::string GlRendererName(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || std::strncmp(info.name, "opengl", 6) != 0) return "";
    using GetString = const unsigned char* (*)(unsigned int);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    constexpr unsigned int kGlRenderer = 0x1F01;
    const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
    return name ? reinterpret_cast<const char*>(name) : "";
}

SDL_Renderer* Software(SDL_Window* window, const char* why, bool onWindowSurface) {
    // Otherwise SDL shows a software window through an OpenGL texture: the very
    // cost the software renderer is chosen to avoid.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Renderer* r =
        onWindowSurface ? CreateWindowSurfaceRenderer(window) : SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (r) Log::Write(std::string("Renderer: software (") + why + ")");
    return r;
}

} // namespace

SDL_Window* OpenGameWindow(const std::string& title, std::string& error) {
    const char* const noDisplay = "Cannot open a window: no display found. Run with --headless to play without one.";
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = noDisplay;
        Log::Write(std::string("SDL video: ") + SDL_GetError());
        return nullptr;
    }
    // With no display SDL settles for a driver that shows nothing; that is only
    // wanted when asked for by name (SDL_VIDEODRIVER=offscreen, as tests do).
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    if (IsInvisibleDriver(driver) && !(asked && SDL_strcasecmp(asked, driver) == 0)) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        error = noDisplay;
        return nullptr;
    }
    int height = int(kLogicalHeight), width = int(kLogicalWidth);
    SDL_Rect display{};
    if (SDL_GetDisplayUsableBounds(0, &display) == 0 && display.h > 0) {
        height = int(display.h * kShareOfDisplayHeight);
        width = int(height * kLogicalWidth / kLogicalHeight);
        if (width > display.w) { // a very narrow display
            width = display.w;
            height = int(width * kLogicalHeight / kLogicalWidth);
        }
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
#ifdef __ANDROID__
    flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
#endif
    SDL_Window* window =
        SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!window) {
        error = std::string("Cannot open a window: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_SetWindowMinimumSize(window, int(kLogicalWidth / 4), int(kLogicalHeight / 4));
    return window;
}

SDL_Renderer* CreateWindowSurfaceRenderer(SDL_Window* window) {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0"); // a plain surface, as above
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    return surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
}

SDL_Renderer* CreateGameRenderer(SDL_Window* window, std::string& error, bool onWindowSurface) {
    RendererChoice choice = RendererOverride(SDL_getenv("KALOVA_RENDERER"));
    SDL_Renderer* renderer = nullptr;
    bool virtualDriver = IsInvisibleDriver(SDL_GetCurrentVideoDriver());
    if (choice == RendererChoice::Software)
        renderer = Software(window, "KALOVA_RENDERER", onWindowSurface);
    else if (choice == RendererChoice::Automatic && (virtualDriver || !HasGpuDevice()))
        renderer = Software(window, "no GPU", onWindowSurface);
    else {
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        std::string gl = renderer ? GlRendererName(renderer) : "";
        if (renderer && choice == RendererChoice::Automatic && IsSoftwareGl(gl)) {
            SDL_DestroyRenderer(renderer);
            renderer = Software(window, gl.c_str(), onWindowSurface);
        } else if (renderer) {
            SDL_RendererInfo info{};
            SDL_GetRendererInfo(renderer, &info);
            Log::Write(std::string("Renderer: ") + info.name + (gl.empty() ? "" : " (" + gl + ")"));
        } else {
            renderer = Software(window, "no accelerated renderer", onWindowSurface);
        }
    }
    if (!renderer) error = std::string("Cannot draw in the window: ") + SDL_GetError();
    return renderer;
}

} // namespace engine
