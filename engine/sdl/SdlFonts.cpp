#include "engine/sdl/SdlFonts.h"
#include <algorithm>
#include <cctype>
#include <fontconfig/fontconfig.h>
#include "engine/Log.h"

namespace engine {
namespace {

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
    for (Face* f : {&regular_, &bold_})
        if (f->font) TTF_CloseFont(f->font);
    TTF_Quit();
}

TTF_Font* SdlFonts::Get(bool bold, int pixelSize) {
    pixelSize = std::max(1, pixelSize);
    Face& face = bold ? bold_ : regular_;
    if (face.font && face.size == pixelSize) return face.font;
    if (face.font) {
        if (TTF_SetFontSize(face.font, pixelSize) != 0) {
            Log::Write("Cannot size font " + File(bold) + ": " + TTF_GetError());
            face.size = 0;
            return nullptr;
        }
    } else {
        face.font = TTF_OpenFont(File(bold).c_str(), pixelSize);
        if (!face.font) {
            Log::Write("Cannot open font " + File(bold) + ": " + TTF_GetError());
            return nullptr;
        }
        // Sub-pixel placement keeps a text's width proportional to its size, so what was
        // measured at the logical size matches what is drawn at the window's scale.
        TTF_SetFontHinting(face.font, TTF_HINTING_LIGHT_SUBPIXEL);
    }
    face.size = pixelSize;
    return face.font;
}

} // namespace engine
