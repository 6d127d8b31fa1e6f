#pragma once
// The files behind image resource paths and their natural sizes, looked up
// once a path. Pictures are rasterised per renderer by SdlPainter.
#include <SDL.h>
#include <map>
#include <string>

namespace engine {

struct ImageFile {
    std::string file; // "" when no image exists at the path
    bool svg = false;
    int width = 0, height = 0;
};

class SdlImages {
public:
    SdlImages() = default;
    SdlImages(const SdlImages&) = delete;
    SdlImages& operator=(const SdlImages&) = delete;

    const ImageFile& Lookup(const std::string& resourcePath);

    // The picture at its natural size, or at `width` x `height` pixels for SVG art
    // (which keeps its proportions inside that box). nullptr when it cannot be read.
    static SDL_Surface* Load(const ImageFile& image, int width, int height);
    // Writes `surface` as a PNG file; false (the reason in the debug log) when it cannot.
    static bool SavePng(SDL_Surface* surface, const std::string& path);

private:
    std::map<std::string, ImageFile> files_;
};

} // namespace engine
