#include "engine/sdl/SdlTextLine.h"
#include <SDL_ttf.h>
#include <algorithm>
#include <cmath>
#include <fribidi.h>
#include <hb.h>
#include "engine/Log.h"
#include "engine/Utf8.h"

namespace engine {
namespace {

struct Letter {
    char32_t code;
    size_t begin, end; // its bytes
};

// DecodeUtf8 reports through `n` how many bytes it took, and that count is both the letter's end
// and the loop's step.
std::vector<Letter> Decode(const std::string& s) {
    std::vector<Letter> out;
    for (size_t i = 0, n = 0; i < s.size(); i += n) {
        char32_t c = DecodeUtf8(s, i, n);
        out.push_back({c, i, i + n});
    }
    return out;
}

// Letters that belong to the one before them and must be drawn by its face:
// combining marks, joiners, variation selectors, skin tones, emoji tags.
bool Clings(char32_t c) {
    // These go by number because the joiner and the skin tones are not marks by general category,
    // so the switch below would miss them.
    if (c == 0x200D || c == 0x20E3 || (c >= 0xFE00 && c <= 0xFE0F) || (c >= 0x1F3FB && c <= 0x1F3FF) ||
        (c >= 0xE0020 && c <= 0xE007F))
        return true;
    switch (hb_unicode_general_category(hb_unicode_funcs_get_default(), hb_codepoint_t(c))) {
    case HB_UNICODE_GENERAL_CATEGORY_NON_SPACING_MARK:
    case HB_UNICODE_GENERAL_CATEGORY_SPACING_MARK:
    case HB_UNICODE_GENERAL_CATEGORY_ENCLOSING_MARK: return true;
    default: return false;
    }
}

std::string ScriptName(hb_script_t script) {
    // hb_tag_to_string writes four characters and no terminator; the zeroed fifth byte ends the
    // string.
    char tag[5] = {};
    hb_tag_to_string(hb_script_to_iso15924_tag(script), tag);
    return tag;
}

// Unicode's rule L2: from the highest level down to the lowest odd one, every
// stretch of runs at that level or above is reversed.
void ToVisualOrder(std::vector<TextRun>& runs, std::vector<FriBidiLevel>& levels) {
    if (runs.empty()) return;
    FriBidiLevel highest = *std::max_element(levels.begin(), levels.end());
    FriBidiLevel lowestOdd = 255;
    for (FriBidiLevel l : levels)
        if (l % 2) lowestOdd = std::min(lowestOdd, l);
    // Runs a b c d at levels 0 1 2 2: level 2 swaps c and d, giving a b d c, then level 1 reverses
    // the last three, giving a c d b. The pair c d reads left to right again inside the
    // right-to-left stretch. Level 0 is never reversed.
    for (int level = highest; level >= lowestOdd && level > 0; --level) {
        for (size_t i = 0; i < runs.size();) {
            if (levels[i] < level) {
                ++i;
                continue;
            }
            size_t j = i;
            while (j < runs.size() && levels[j] >= level) ++j;
            std::reverse(runs.begin() + long(i), runs.begin() + long(j));
            // Levels move with their runs, or the next lower level would look at the wrong ones.
            std::reverse(levels.begin() + long(i), levels.begin() + long(j));
            i = j;
        }
    }
}

// Direction and script are settings that stay on the font, so they are set for each run just
// before it is measured or drawn. `scale` comes back as the factor from this font's pixels to the
// wanted size.
TTF_Font* Prepared(SdlFonts& fonts, const TextRun& run, bool bold, int pixelSize, float& scale) {
    TTF_Font* font = fonts.Sized(run.face, pixelSize, scale, bold);
    if (!font) return nullptr;
    TTF_SetFontDirection(font, run.rightToLeft ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
    TTF_SetFontScriptName(font, run.script.c_str());
    return font;
}

// A line of printable ASCII in the game's own face is one left-to-right run: Latin where it has a
// letter, else common (digits and signs, a score). Most of the game's lines are, and a score changes
// at every step; the bidirectional and script analysis would find the same run.
bool OneAsciiRun(SdlFonts& fonts, const std::string& utf8, bool bold, TextRun& run) {
    const SdlFonts::FaceId own = bold ? SdlFonts::kBold : SdlFonts::kRegular;
    bool letter = false;
    for (unsigned char c : utf8) {
        if (c < 0x20 || c > 0x7E || fonts.FaceFor(c, bold) != own) return false;
        letter |= (c | 0x20) >= 'a' && (c | 0x20) <= 'z';
    }
    run = {own, utf8, false, ScriptName(letter ? HB_SCRIPT_LATIN : HB_SCRIPT_COMMON)};
    return true;
}

// At least 1 when scaling, so a tiny run still gets a valid surface: 3 pixels at 0.1 give 1, not
// 0.
int Scaled(int pixels, float scale) { return scale == 1 ? pixels : std::max(1, int(std::lround(pixels * scale))); }

} // namespace

std::vector<TextRun> SplitIntoRuns(SdlFonts& fonts, const std::string& utf8, bool bold) {
    std::vector<TextRun> runs;
    if (utf8.empty()) return runs;
    TextRun ascii;
    if (OneAsciiRun(fonts, utf8, bold, ascii)) return {std::move(ascii)};
    std::vector<Letter> letters = Decode(utf8);
    const int n = int(letters.size());

    std::vector<FriBidiChar> codes(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) codes[size_t(i)] = FriBidiChar(letters[size_t(i)].code);
    std::vector<FriBidiCharType> types(static_cast<size_t>(n));
    std::vector<FriBidiBracketType> brackets(static_cast<size_t>(n));
    std::vector<FriBidiLevel> levels(size_t(n), 0);
    fribidi_get_bidi_types(codes.data(), n, types.data());
    fribidi_get_bracket_types(codes.data(), n, types.data(), brackets.data());
    // Both of the game's languages read left to right: a line is a left-to-right
    // paragraph in which a right-to-left name keeps its own order.
    FriBidiParType base = FRIBIDI_PAR_LTR;
    if (!fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), n, &base, levels.data()))
        std::fill(levels.begin(), levels.end(), FriBidiLevel(0));

    // Scripts: common letters (blanks, digits, signs) take the script around them.
    hb_unicode_funcs_t* unicode = hb_unicode_funcs_get_default();
    std::vector<hb_script_t> scripts(static_cast<size_t>(n));
    hb_script_t last = HB_SCRIPT_INVALID;
    for (int i = 0; i < n; ++i) {
        hb_script_t s = hb_unicode_script(unicode, hb_codepoint_t(codes[size_t(i)]));
        if (s == HB_SCRIPT_COMMON || s == HB_SCRIPT_INHERITED || s == HB_SCRIPT_UNKNOWN) s = last;
        scripts[size_t(i)] = last = s;
    }
    hb_script_t next = HB_SCRIPT_COMMON;
    for (int i = n - 1; i >= 0; --i) {
        if (scripts[size_t(i)] == HB_SCRIPT_INVALID) scripts[size_t(i)] = next;
        next = scripts[size_t(i)];
    }

    std::vector<FriBidiLevel> runLevels;
    SdlFonts::FaceId face = SdlFonts::kRegular;
    for (int i = 0; i < n; ++i) {
        const Letter& l = letters[size_t(i)];
        // The marks that steer the order (an isolated name's brackets) have done their work.
        FriBidiCharType type = types[size_t(i)];
        if (FRIBIDI_IS_EXPLICIT(type) || FRIBIDI_IS_ISOLATE(type) || l.code == 0x200E || l.code == 0x200F ||
            l.code == 0x061C)
            continue;
        if (runs.empty() || !Clings(l.code)) face = fonts.FaceFor(l.code, bold);
        bool rtl = levels[size_t(i)] % 2 == 1;
        std::string script = ScriptName(scripts[size_t(i)]);
        TextRun* open = runs.empty() ? nullptr : &runs.back();
        if (open && open->face == face && runLevels.back() == levels[size_t(i)] && open->script == script) {
            open->text.append(utf8, l.begin, l.end - l.begin);
            continue;
        }
        runs.push_back({face, utf8.substr(l.begin, l.end - l.begin), rtl, script});
        runLevels.push_back(levels[size_t(i)]);
    }
    ToVisualOrder(runs, runLevels);
    return runs;
}

// Empty text is zero wide but still has the font's height; without the main font both are zero. A
// run that cannot be measured adds no width.
SDL_Point MeasureLine(SdlFonts& fonts, const std::string& utf8, bool bold, int pixelSize) {
    TTF_Font* own = fonts.Get(bold, pixelSize);
    if (!own) return {0, 0};
    SDL_Point size{0, TTF_FontHeight(own)};
    for (const TextRun& run : SplitIntoRuns(fonts, utf8, bold)) {
        float scale = 1;
        TTF_Font* font = Prepared(fonts, run, bold, pixelSize, scale);
        int w = 0, h = 0;
        if (font && TTF_SizeUTF8(font, run.text.c_str(), &w, &h) == 0) size.x += Scaled(w, scale);
    }
    return size;
}

SDL_Surface* RenderLine(SdlFonts& fonts, const std::string& utf8, bool bold, int pixelSize, SDL_Color color) {
    TTF_Font* own = fonts.Get(bold, pixelSize);
    if (!own) return nullptr;
    const int height = TTF_FontHeight(own), ascent = TTF_FontAscent(own);
    struct Drawn {
        SDL_Surface* surface;
        int y;
    };
    std::vector<Drawn> drawn;
    int width = 0;
    for (const TextRun& run : SplitIntoRuns(fonts, utf8, bold)) {
        float scale = 1;
        TTF_Font* font = Prepared(fonts, run, bold, pixelSize, scale);
        SDL_Surface* s = font ? TTF_RenderUTF8_Blended(font, run.text.c_str(), color) : nullptr;
        if (!s) {
            Log::Write(std::string("Cannot render text: ") + TTF_GetError());
            continue;
        }
        int runAscent = TTF_FontAscent(font);
        if (scale != 1) {
            SDL_Surface* scaled = SDL_CreateRGBSurfaceWithFormat(0, Scaled(s->w, scale), Scaled(s->h, scale), 32,
                                                                 SDL_PIXELFORMAT_ARGB8888);
            SDL_Surface* source = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
            SDL_FreeSurface(s);
            s = nullptr;
            if (scaled && source && SDL_SoftStretchLinear(source, nullptr, scaled, nullptr) == 0) std::swap(s, scaled);
            SDL_FreeSurface(scaled);
            SDL_FreeSurface(source);
            if (!s) continue;
        }
        drawn.push_back({s, ascent - Scaled(runAscent, scale)});
        width += s->w;
    }
    if (drawn.empty()) return nullptr;
    // A line of one run in the game's own face is SDL_ttf's drawing as it is: already cleared in
    // the text's colour and of the line's size, so copying it onto a line would change no pixel.
    const Drawn& only = drawn.front();
    if (drawn.size() == 1 && only.y == 0 && only.surface->h == height &&
        only.surface->format->format == SDL_PIXELFORMAT_ARGB8888)
        return only.surface;
    SDL_Surface* line = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, width), height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (line) {
        // Cleared in the text's own colour where no run reaches (above and below a shorter one).
        SDL_FillRect(line, nullptr, SDL_MapRGBA(line->format, color.r, color.g, color.b, 0));
        int x = 0;
        for (const Drawn& d : drawn) {
            // Runs stand side by side and never overlap: copied as they are, their pixels keep the
            // text's colour exactly, where blending onto the clear line would round it at the edges.
            SDL_SetSurfaceBlendMode(d.surface, SDL_BLENDMODE_NONE);
            SDL_Rect at{x, d.y, d.surface->w, d.surface->h};
            SDL_BlitSurface(d.surface, nullptr, line, &at);
            x += d.surface->w;
        }
    }
    for (const Drawn& d : drawn) SDL_FreeSurface(d.surface);
    return line;
}

} // namespace engine
