/*
 * Gives the SDL tests a folder that lives as long as its object, and a way to draw one frame and
 * read its pixels. Render runs the caller's drawing between BeginFrame and EndFrame, saves the
 * screenshot as a PNG in that folder and loads it back as a Picture. The Picture holds the pixels
 * in memory, so it no longer needs the file.
 */
#include "SdlTestSupport.h"
#include <SDL_image.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include "engine/sdl/SdlPlatform.h"

namespace engine::test {

ScratchDir::ScratchDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "kalova-sdl-XXXXXX").string();
    // mkdtemp writes the final name into the buffer it is given, so pattern must be writable; on
    // failure path_ stays empty and the destructor deletes nothing.
    if (char* made = mkdtemp(pattern.data())) path_ = made;
}

ScratchDir::~ScratchDir() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
}

void ScratchDir::Write(const std::string& name, const std::string& content) const {
    std::filesystem::create_directories(std::filesystem::path(File(name)).parent_path());
    std::ofstream(File(name), std::ios::binary) << content;
}

Picture::Picture(const std::string& pngPath) {
    if (SDL_Surface* loaded = IMG_Load(pngPath.c_str())) {
        surface_ = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(loaded);
    }
}

Picture::~Picture() {
    if (surface_) SDL_FreeSurface(surface_);
}

Color Picture::At(int x, int y) const {
    if (!surface_ || x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return {0, 0, 0, 0};
    // pitch counts bytes and may exceed w * 4, so the row is found on a byte pointer.
    auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch);
    Uint32 p = row[x];
    return {Uint8(p >> 16), Uint8(p >> 8), Uint8(p), Uint8(p >> 24)};
}

std::unique_ptr<Platform> HeadlessPlatform() {
    SdlOptions options;
    options.headless = true;
    std::string error;
    auto platform = CreateSdlPlatform(options, error);
    EXPECT_TRUE(platform) << error;
    return platform;
}

Picture Render(Platform& platform, const ScratchDir& dir, const std::function<void(Canvas&)>& draw) {
    draw(platform.BeginFrame());
    platform.EndFrame();
    std::string file = dir.File("frame.png");
    EXPECT_TRUE(platform.SaveScreenshot(file));
    return Picture(file);
}

Color Background() { return SdlOptions{}.background; }

bool Near(Color a, Color b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

} // namespace engine::test
