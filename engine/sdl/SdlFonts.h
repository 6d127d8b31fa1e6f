#pragma once
// The game's two faces, DejaVu Sans regular and bold, found through
// fontconfig and opened by SDL_ttf at each pixel size asked for.
#include <SDL_ttf.h>
#include <list>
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

    // The face at a pixel size (at least 1), or nullptr when the file cannot be read.
    TTF_Font* Get(bool bold, int pixelSize);
    const std::string& File(bool bold) const { return bold ? boldFile_ : regularFile_; }

    // The file fontconfig gives for a pattern such as "DejaVu Sans:bold", or "" when the
    // match is not that family (fontconfig always answers with some font).
    static std::string Find(const std::string& pattern, const std::string& family);

private:
    SdlFonts(std::string regular, std::string bold) : regularFile_(std::move(regular)), boldFile_(std::move(bold)) {}
    struct Face {
        bool bold;
        int size;
        TTF_Font* font;
    };
    std::string regularFile_, boldFile_;
    std::list<Face> faces_; // most recently used first
};

} // namespace engine
