#pragma once
// One line of text as a reader expects it: cut into runs of one direction, one
// script and one face; right-to-left runs (Arabic, Hebrew) shaped by SDL_ttf's
// HarfBuzz in their direction and set in visual order by the Unicode
// bidirectional algorithm (fribidi) within the game's left-to-right lines;
// letters DejaVu lacks drawn from the installed face that has them, colour
// emoji scaled to the line.
#include <SDL.h>
#include <string>
#include <vector>
#include "engine/sdl/SdlFonts.h"

namespace engine {

struct TextRun {
    SdlFonts::FaceId face;
    std::string text; // in reading order
    bool rightToLeft;
    std::string script; // ISO 15924 code, "Latn", "Arab", "Hani"…
};

// The runs of `utf8`, left to right as they are shown.
std::vector<TextRun> SplitIntoRuns(SdlFonts& fonts, const std::string& utf8, bool bold);

// The advance width and the line height, in pixels, of `utf8` at a pixel size.
SDL_Point MeasureLine(SdlFonts& fonts, const std::string& utf8, bool bold, int pixelSize);

// The line drawn in `color` on a transparent surface of MeasureLine's size (colour
// glyphs keep their own colours), or nullptr when nothing could be drawn.
SDL_Surface* RenderLine(SdlFonts& fonts, const std::string& utf8, bool bold, int pixelSize, SDL_Color color);

} // namespace engine
