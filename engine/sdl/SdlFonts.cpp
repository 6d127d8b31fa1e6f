/*
 * Finds the font files, opens them through SDL_ttf and chooses the face that can draw a letter.
 * Open starts SDL_ttf and tries the regular face at once; other faces are opened by Sized when
 * first asked for, and FaceFor appends fallback faces as letters need them. A FaceId is an index
 * into faces_, so faces are added but not removed or reordered. All sizes of a face share one
 * TTF_Font, so a call to Sized can change the font an earlier call returned.
 */
#include "engine/sdl/SdlFonts.h"
#include <algorithm>
#include <cctype>
#include <cmath>
#include <fcntl.h>
#include <fontconfig/fontconfig.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include "engine/Log.h"

namespace engine {
namespace {

// The unsigned char matters: tolower is undefined for the negative values a plain char can hold.
std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

struct FoundFile {
    std::string file;
    long index = 0;
};

// Pictographs that read as emoji: drawn in colour where a colour face is installed,
// even when DejaVu has a plain outline of them.
bool IsEmoji(char32_t c) { return c >= 0x1F000 && c <= 0x1FAFF; }

// The first installed face, in fontconfig's order of preference for a sans-serif
// text, whose character map holds `c` (a colour face first when `colour`); an
// empty file when none has it.
FoundFile FindFaceWith(char32_t c, bool colour) {
    FoundFile found;
    if (!FcInit()) return found;
    FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>("sans-serif"));
    FcCharSet* wanted = FcCharSetCreate();
    if (!pat || !wanted) {
        if (pat) FcPatternDestroy(pat);
        if (wanted) FcCharSetDestroy(wanted);
        return found;
    }
    FcCharSetAddChar(wanted, FcChar32(c));
    FcPatternAddCharSet(pat, FC_CHARSET, wanted);
    // Fontconfig expects both substitutions before a sort or match: first the configuration's
    // rules, then defaults for whatever is still unset.
    FcConfigSubstitute(nullptr, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult result = FcResultNoMatch;
    // The first FcFalse turns trimming off. Trimmed, the list would lose faces whose letters
    // earlier ones already cover, and a colour face could be among them.
    FcFontSet* set = FcFontSort(nullptr, pat, FcFalse, nullptr, &result);
    // Pass 0 takes colour faces only, pass 1 takes any. A plain letter starts at pass 1; an emoji
    // reaches it only when no colour face has the character.
    for (int pass = colour ? 0 : 1; pass < 2 && found.file.empty(); ++pass) {
        for (int i = 0; set && i < set->nfont && found.file.empty(); ++i) {
            FcCharSet* has = nullptr;
            FcChar8* path = nullptr;
            FcBool isColour = FcFalse;
            int index = 0;
            if (FcPatternGetCharSet(set->fonts[i], FC_CHARSET, 0, &has) != FcResultMatch || !FcCharSetHasChar(has, c))
                continue;
            FcPatternGetBool(set->fonts[i], FC_COLOR, 0, &isColour);
            if (pass == 0 && !isColour) continue;
            if (FcPatternGetString(set->fonts[i], FC_FILE, 0, &path) != FcResultMatch) continue;
            FcPatternGetInteger(set->fonts[i], FC_INDEX, 0, &index);
            // The path belongs to the set, so it is copied into a string before the set is
            // destroyed below.
            found = {reinterpret_cast<const char*>(path), index};
        }
    }
    if (set) FcFontSetDestroy(set);
    FcCharSetDestroy(wanted);
    FcPatternDestroy(pat);
    return found;
}

} // namespace

std::string SdlFonts::Find(const std::string& pattern, const std::string& family) {
    if (!FcInit()) return "";
    FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>(pattern.c_str()));
    if (!pat) return "";
    FcConfigSubstitute(nullptr, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pat, &result);
    std::string file;
    if (match) {
        FcChar8* path = nullptr;
        FcChar8* matchedFamily = nullptr;
        // The family is compared without regard to case, and a substitute from another family
        // leaves the file empty. The strings belong to the match, so the path is copied before the
        // match is destroyed.
        if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch &&
            FcPatternGetString(match, FC_FAMILY, 0, &matchedFamily) == FcResultMatch &&
            Lower(reinterpret_cast<const char*>(matchedFamily)) == Lower(family))
            file = reinterpret_cast<const char*>(path);
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pat);
    return file;
}

std::optional<SdlFonts::GameFaces> SdlFonts::PackagedGameFaces() {
    // Where Debian's fonts-dejavu-core installs them. Asking fontconfig for them instead reads
    // its whole configuration (about 70 files) before the first frame can show a letter.
    GameFaces packaged{"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                       "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"};
    // Both or neither: if one file cannot be read, FindGameFaces asks fontconfig for both.
    if (access(packaged.regular.c_str(), R_OK) != 0 || access(packaged.bold.c_str(), R_OK) != 0) return std::nullopt;
    return packaged;
}

SdlFonts::GameFaces SdlFonts::FindGameFaces() {
    if (std::optional<GameFaces> packaged = PackagedGameFaces()) return *packaged;
    return {Find("DejaVu Sans", "DejaVu Sans"), Find("DejaVu Sans:bold", "DejaVu Sans")};
}

std::unique_ptr<SdlFonts> SdlFonts::Open(std::string& error) { return Open(FindGameFaces(), error); }

// The order matters for cleanup. A missing regular face returns before TTF_Init, so there is
// nothing to undo; once the SdlFonts object exists, its destructor calls TTF_Quit, also when the
// trial below fails.
std::unique_ptr<SdlFonts> SdlFonts::Open(const GameFaces& found, std::string& error) {
    const std::string& regular = found.regular;
    std::string bold = found.bold;
    if (regular.empty()) {
        error = "The font DejaVu Sans is not installed (Debian package fonts-dejavu-core).";
        return nullptr;
    }
    if (bold.empty()) { // a plain face reads better than no text
        Log::Write("No bold DejaVu Sans; bold text uses the regular face");
        bold = regular;
    }
    if (TTF_Init() != 0) { // counted: every Open is matched by one TTF_Quit
        error = std::string("Cannot start the font renderer: ") + TTF_GetError();
        return nullptr;
    }
    // The two faces must sit at kRegular and kBold, so the first fallback face gets number 2.
    std::vector<Face> faces(2);
    faces[kRegular].file = regular;
    faces[kBold].file = bold;
    std::unique_ptr<SdlFonts> fonts(new SdlFonts(std::move(faces)));
    // Opening the regular face now turns an unreadable file into an error for the caller. The bold
    // face is not tried until it is first used.
    if (!fonts->Get(false, 16)) {
        error = "Cannot read the font file " + regular + ": " + TTF_GetError();
        return nullptr;
    }
    return fonts;
}

// The fonts are closed before the files are unmapped, because they read their glyphs from those
// bytes, and SDL_ttf is shut down only after its fonts are gone.
SdlFonts::~SdlFonts() {
    for (Face& f : faces_)
        if (f.font) TTF_CloseFont(f.font);
    for (auto& [file, mapped] : mapped_)
        if (mapped.bytes) munmap(mapped.bytes, mapped.size);
    TTF_Quit();
}

// A failed mapping is stored too, with null bytes, so it is not attempted again. The returned
// reference stays good as more files are added, since a std::map does not move its entries.
const SdlFonts::MappedFile& SdlFonts::Mapped(const std::string& file) {
    auto found = mapped_.find(file);
    if (found != mapped_.end()) return found->second;
    MappedFile mapped;
    const int fd = open(file.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat st {};
    // An empty file is left out because mmap refuses a length of zero.
    if (fd >= 0 && fstat(fd, &st) == 0 && st.st_size > 0) {
        void* bytes = mmap(nullptr, size_t(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
        if (bytes != MAP_FAILED) mapped = {bytes, size_t(st.st_size)};
    }
    // The mapping outlives the descriptor, so it can be closed here.
    if (fd >= 0) close(fd);
    return mapped_.emplace(file, mapped).first->second;
}

bool SdlFonts::OpenFace(Face& face, int pixelSize) {
    // Read from the file itself only where it cannot be mapped.
    const MappedFile& mapped = Mapped(face.file);
    // The 1 hands the SDL_RWops to SDL_ttf, which frees it with the font. The bytes beneath it
    // stay owned by mapped_ and must last as long as the font.
    face.font = mapped.bytes
                    ? TTF_OpenFontIndexRW(SDL_RWFromConstMem(mapped.bytes, int(mapped.size)), 1, pixelSize, face.index)
                    : TTF_OpenFontIndex(face.file.c_str(), pixelSize, face.index);
    if (!face.font) {
        Log::Write("Cannot open font " + face.file + ": " + TTF_GetError());
        face.broken = true;
        return false;
    }
    // Sub-pixel placement keeps a text's width proportional to its size, so what was
    // measured at the logical size matches what is drawn at the window's scale.
    TTF_SetFontHinting(face.font, TTF_HINTING_LIGHT_SUBPIXEL);
    // A face of fixed bitmap sizes keeps its height whatever size is asked.
    int asked = TTF_FontHeight(face.font);
    // Asks for three times the size and compares heights: an outline face opened at 16 grows when
    // set to 48, while a bitmap face stays as it was and has its height noted. The next line puts
    // the asked size back.
    if (TTF_SetFontSize(face.font, pixelSize * 3) == 0 && TTF_FontHeight(face.font) == asked) face.fixedHeight = asked;
    TTF_SetFontSize(face.font, pixelSize);
    face.size = pixelSize;
    return true;
}

// A size below 1 is raised to 1 and an unknown face number falls back to the regular face. Returns
// nullptr when the face cannot be opened or sized.
TTF_Font* SdlFonts::Sized(FaceId id, int pixelSize, float& scale, bool bold) {
    pixelSize = std::max(1, pixelSize);
    scale = 1;
    if (id < 0 || size_t(id) >= faces_.size()) id = kRegular;
    Face& face = faces_[size_t(id)];
    if (face.broken) return nullptr;
    if (!face.font && !OpenFace(face, pixelSize)) return nullptr;
    // A fallback face with no bold of its own is emboldened, so a bold label stays bold.
    if (id != kRegular && id != kBold && face.fixedHeight == 0) {
        // Bold and plain texts share this one font, so the style is checked on each call;
        // otherwise a bold label would leave the next plain one emboldened.
        int style = bold ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL;
        if (TTF_GetFontStyle(face.font) != style) TTF_SetFontStyle(face.font, style);
    }
    if (face.fixedHeight > 0) {
        TTF_Font* own = Get(bold, pixelSize);
        // If the game's face is 19 pixels tall at this size and the bitmap face 128, the scale is
        // 19 / 128, about 0.15.
        scale = own ? float(TTF_FontHeight(own)) / float(face.fixedHeight) : 1;
        return face.font;
    }
    if (face.size != pixelSize) {
        if (TTF_SetFontSize(face.font, pixelSize) != 0) {
            Log::Write("Cannot size font " + face.file + ": " + TTF_GetError());
            // No request can match size 0, since sizes are at least 1, so the next call sets the
            // size again instead of trusting the old one.
            face.size = 0;
            return nullptr;
        }
        face.size = pixelSize;
    }
    return face.font;
}

// The answer is kept per letter and weight, including the fallback to the game's own face, so the
// costly fontconfig search runs at most once for each pair.
SdlFonts::FaceId SdlFonts::FaceFor(char32_t c, bool bold) {
    FaceId own = bold ? kBold : kRegular;
    auto known = forLetter_.find({c, bold});
    if (known != forLetter_.end()) return known->second;
    FaceId chosen = own;
    TTF_Font* font = Get(bold, 16);
    if (font && (IsEmoji(c) || !TTF_GlyphIsProvided32(font, Uint32(c)))) {
        FoundFile found = FindFaceWith(c, IsEmoji(c));
        if (!found.file.empty() && found.file != File(bold)) {
            auto key = std::make_pair(found.file, found.index);
            // Keyed by file and index together, because one collection file can hold several
            // faces.
            auto it = byFile_.find(key);
            if (it == byFile_.end()) {
                Face face;
                face.file = found.file;
                face.index = found.index;
                // This may move the whole vector, so a Face reference must not be held across it;
                // face numbers remain valid.
                faces_.push_back(face);
                it = byFile_.emplace(key, FaceId(faces_.size() - 1)).first;
                Log::Write("Letters missing from DejaVu Sans come from " + found.file);
            }
            float unused = 1;
            // Fontconfig's word is checked against the opened font: if it fails to open or lacks
            // the glyph, the game's own face stays chosen.
            TTF_Font* other = Sized(it->second, 16, unused, false);
            if (other && TTF_GlyphIsProvided32(other, Uint32(c))) chosen = it->second;
        }
    }
    forLetter_[{c, bold}] = chosen;
    return chosen;
}

} // namespace engine
