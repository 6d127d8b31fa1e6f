#pragma once
// The game's two faces, DejaVu Sans regular and bold, found through
// fontconfig and opened once each by SDL_ttf, then set to the pixel size
// asked for. A face opened per size would pay FreeType's auto-hinter again:
// it studies a face's scripts once, a millisecond for DejaVu's many.
#include <SDL_ttf.h>
#include <memory>
#include <string>

namespace engine {

class SdlFonts {
public:
    // Finds the font files and starts SDL_ttf; nullptr with a reason when either is missing.
    static std::unique_ptr<SdlFonts> Open(std::string& error);
    ~SdlFonts();
    SdlFonts(const SdlFonts&) = delete;
    SdlFonts& operator=(const SdlFonts&) = delete;

    // The face set to a pixel size (at least 1), or nullptr when the file cannot be read.
    // It stays at that size only until the next call: use it at once.
    TTF_Font* Get(bool bold, int pixelSize);
    const std::string& File(bool bold) const { return bold ? boldFile_ : regularFile_; }

    // The file fontconfig gives for a pattern such as "DejaVu Sans:bold", or "" when the
    // match is not that family (fontconfig always answers with some font).
    static std::string Find(const std::string& pattern, const std::string& family);

private:
    SdlFonts(std::string regular, std::string bold) : regularFile_(std::move(regular)), boldFile_(std::move(bold)) {}
    struct Face {
        TTF_Font* font = nullptr;
        int size = 0;
    };
    std::string regularFile_, boldFile_;
    Face regular_, bold_;
};

} // namespace engine
