#pragma once
// The game's faces: DejaVu Sans regular and bold, where the fonts-dejavu-core
// package puts them or else found through fontconfig, and for a letter DejaVu lacks (emoji, Chinese, Japanese…) the installed face
// fontconfig names for it. Each file is opened once by SDL_ttf and then set to
// the pixel size asked for: a face opened per size would pay FreeType's
// auto-hinter again, which studies a face's scripts once, a millisecond for
// DejaVu's many, and keep a copy of its tables (about 300 kB each). The files
// are mapped into memory once and read from there: SDL_ttf loads a glyph again
// for each sub-pixel position it is drawn at and after each change of size,
// which from the file would be a seek and a read every time.
#include <SDL_ttf.h>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class SdlFonts {
public:
    // A face by its number: kRegular, kBold, then the fallback faces as they are found.
    using FaceId = int;
    static constexpr FaceId kRegular = 0, kBold = 1;

    // The files of the game's two faces ("" where missing): the packaged files when both are
    // there, else as fontconfig finds them. Finding through fontconfig reads its whole
    // configuration first, so it may run on a thread of its own.
    struct GameFaces {
        std::string regular, bold;
    };
    static GameFaces FindGameFaces();
    // The packaged files, when both can be read: no fontconfig is needed for them.
    static std::optional<GameFaces> PackagedGameFaces();
    // Finds the font files and starts SDL_ttf; nullptr with a reason when either is missing.
    static std::unique_ptr<SdlFonts> Open(std::string& error);
    // The same with the files already found.
    static std::unique_ptr<SdlFonts> Open(const GameFaces& found, std::string& error);
    ~SdlFonts();
    SdlFonts(const SdlFonts&) = delete;
    SdlFonts& operator=(const SdlFonts&) = delete;

    // The game's face set to a pixel size (at least 1), or nullptr when the file cannot be read.
    // It stays at that size only until the next call: use it at once.
    TTF_Font* Get(bool bold, int pixelSize) { return Sized(bold ? kBold : kRegular, pixelSize, unusedScale_, bold); }
    const std::string& File(bool bold) const { return faces_[bold ? kBold : kRegular].file; }

    // The face that draws `c`: the game's own when it has the letter, else an installed
    // face that has it, else the game's own (which shows its empty box). Emoji come
    // from a colour face when one is installed.
    FaceId FaceFor(char32_t c, bool bold);
    // A face set to a pixel size. Outline faces come at that size (`scale` 1); a face of
    // fixed bitmap sizes (colour emoji) comes at its own, and `scale` is what its drawing
    // must be scaled by to stand as tall as the game's face at that size. A fallback
    // face drawn for a `bold` text is emboldened.
    TTF_Font* Sized(FaceId face, int pixelSize, float& scale, bool bold);

    // The file fontconfig gives for a pattern such as "DejaVu Sans:bold", or "" when the
    // match is not that family (fontconfig always answers with some font).
    static std::string Find(const std::string& pattern, const std::string& family);

private:
    struct Face {
        std::string file;
        long index = 0; // the face's place in a collection file
        TTF_Font* font = nullptr;
        int size = 0;
        int fixedHeight = 0; // a bitmap face's one height; 0 for an outline face
        bool broken = false; // could not be opened: never tried again
    };
    explicit SdlFonts(std::vector<Face> faces) : faces_(std::move(faces)) {}
    bool OpenFace(Face& face, int pixelSize);
    // A font file's bytes, mapped once; none where it cannot be mapped.
    struct MappedFile {
        void* bytes = nullptr;
        size_t size = 0;
    };
    const MappedFile& Mapped(const std::string& file);

    std::vector<Face> faces_;
    std::map<std::string, MappedFile> mapped_;
    std::map<std::pair<std::string, long>, FaceId> byFile_;
    std::map<std::pair<char32_t, bool>, FaceId> forLetter_;
    float unusedScale_ = 1;
};

} // namespace engine
