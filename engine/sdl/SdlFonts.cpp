#include "engine/sdl/SdlFonts.h"
#include <fontconfig/fontconfig.h>
#include <algorithm>
#include <cctype>
#include "engine/Log.h"

namespace engine {
namespace {

// Text is laid out at logical sizes and drawn at pixel sizes, and the window
// can take any size: a handful of faces covers one screen, more only churn.
constexpr size_t kMaxFaces = 24;

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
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
        if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch &&
            FcPatternGetString(match, FC_FAMILY, 0, &matchedFamily) == FcResultMatch &&
            Lower(reinterpret_cast<const char*>(matchedFamily)) == Lower(family))
            file = reinterpret_cast<const char*>(path);
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pat);
    return file;
}

std::unique_ptr<SdlFonts> SdlFonts::Open(std::string& error) {
    std::string regular = Find("DejaVu Sans", "DejaVu Sans");
    std::string bold = Find("DejaVu Sans:bold", "DejaVu Sans");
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
    std::unique_ptr<SdlFonts> fonts(new SdlFonts(regular, bold));
    if (!fonts->Get(false, 16)) {
        error = "Cannot read the font file " + regular + ": " + TTF_GetError();
        return nullptr;
    }
    return fonts;
}

SdlFonts::~SdlFonts() {
    for (Face& f : faces_) TTF_CloseFont(f.font);
    faces_.clear();
    TTF_Quit();
}

TTF_Font* SdlFonts::Get(bool bold, int pixelSize) {
    pixelSize = std::max(1, pixelSize);
    for (auto it = faces_.begin(); it != faces_.end(); ++it) {
        if (it->bold != bold || it->size != pixelSize) continue;
        faces_.splice(faces_.begin(), faces_, it);
        return it->font;
    }
    TTF_Font* font = TTF_OpenFont(File(bold).c_str(), pixelSize);
    if (!font) {
        Log::Write("Cannot open font " + File(bold) + ": " + TTF_GetError());
        return nullptr;
    }
    // Sub-pixel placement keeps a text's width proportional to its size, so what was
    // measured at the logical size matches what is drawn at the window's scale.
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT_SUBPIXEL);
    faces_.push_front({bold, pixelSize, font});
    if (faces_.size() > kMaxFaces) {
        TTF_CloseFont(faces_.back().font);
        faces_.pop_back();
    }
    return font;
}

} // namespace engine
