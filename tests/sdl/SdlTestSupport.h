#pragma once
// Helpers of the SDL tests: a scratch folder, a headless frame drawn and read
// back as pixels.
#include <SDL.h>
#include <functional>
#include <memory>
#include <string>
#include "engine/Canvas.h"
#include "engine/Platform.h"

namespace engine::test {

// A fresh folder under the system's temporary folder, removed with the object.
class ScratchDir {
public:
    ScratchDir();
    ~ScratchDir();
    const std::string& path() const { return path_; }
    std::string File(const std::string& name) const { return path_ + "/" + name; }
    void Write(const std::string& name, const std::string& content) const;

private:
    std::string path_;
};

// A frame as pixels, read from a PNG.
class Picture {
public:
    explicit Picture(const std::string& pngPath);
    ~Picture();
    bool ok() const { return surface_ != nullptr; }
    int width() const { return surface_ ? surface_->w : 0; }
    int height() const { return surface_ ? surface_->h : 0; }
    Color At(int x, int y) const;

private:
    SDL_Surface* surface_ = nullptr;
};

std::unique_ptr<Platform> HeadlessPlatform();
// Draws one frame headless and returns its screenshot.
Picture Render(Platform& platform, const ScratchDir& dir, const std::function<void(Canvas&)>& draw);

// The frame's colour before anything is drawn (SdlOptions' default).
Color Background();
bool Near(Color a, Color b, int tolerance = 2);

} // namespace engine::test
