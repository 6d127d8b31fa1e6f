#pragma once
// The SDL platform: a window (or, headless, an offscreen frame), its
// canvas, events and screenshots; and the SDL sound device.
#include <memory>
#include <string>
#include "engine/Audio.h"
#include "engine/Geometry.h"
#include "engine/Platform.h"

namespace engine {

struct SdlOptions {
    bool headless = false; // no window: frames are drawn offscreen when a screenshot is asked
    std::string title = "Kalova";
    Color background = Color::Hex(0x1B2233); // the frame before anything is drawn on it
    Color bars = Color::Hex(0x0B0E14);       // the window outside the frame
};

// Names the window's class, which desktops match with the StartupWMClass of the program's
// desktop entry to give the window its name and icon. It writes the environment, so it comes
// before StartFindingFonts and every other thread: a getenv on another thread during a setenv
// reads freed memory.
void SetWindowClass(const std::string& appId);

// Starts looking up the game's font files. The packaged files are taken at once; elsewhere the
// lookup runs on a thread of its own: fontconfig reads its whole configuration first, which can
// take longer than the rest of opening a window. Called as the program starts, it runs while the
// profile opens; the platform waits for it only when it needs the files. Without it, the
// platform starts the lookup itself.
void StartFindingFonts();

// Starts SDL's video and its connection to the display, which waits some milliseconds on the
// display server and the desktop's session bus. The program calls it while its profile opens on
// another thread; opening the window does it otherwise.
void StartSdlVideo();

// nullptr with a one-line reason (no display, no font) for the player.
std::unique_ptr<Platform> CreateSdlPlatform(const SdlOptions& options, std::string& error);

// The machine's sound through SDL_mixer; the silent device when no sound device opens.
std::unique_ptr<AudioDevice> CreateSdlAudioDevice();

} // namespace engine
