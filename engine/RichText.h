#pragma once
// The markup of the game's labels: "<br>" breaks a line, "<u>"…"</u>"
// underlines, "<size=+N>"…"</size>" enlarges by N points, "<sprite=N>" shows
// image N of the label's image set inline, "<lt>" is a plain "<". Unknown
// tags are shown as text.
#include <string>
#include <vector>
#include "engine/Canvas.h"

namespace engine {

struct RichPiece {
    enum Kind { Word, Space, Sprite, Break } kind = Word;
    std::string text; // Word: the letters; Space: the blanks
    int sprite = 0;
    float sizeDelta = 0;
    bool underline = false;
};

std::vector<RichPiece> ParseRichText(const std::string& markup);

// The markup without its tags: what a reader sees (sprites as their number).
std::string PlainText(const std::string& markup);

// Plain text (a player's name) made into markup that shows exactly those
// characters: no tag in it is read, a line break shows as a blank, and a name
// with right-to-left letters is isolated (U+2068 … U+2069) so that it keeps its
// own order without reordering the text around it.
std::string EscapeRichText(const std::string& plain);

// A run of text of one style on one line (its words and the blanks between
// them, measured and drawn whole), or an inline picture.
struct PlacedPiece {
    RichPiece::Kind kind; // Word: a run to draw; Space: a run of blanks only; Sprite
    std::string text;
    int sprite;
    bool underline;
    float size;
    Rect box; // in the label's frame
};

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Middle, Bottom };

struct RichLayout {
    std::vector<PlacedPiece> pieces;
    float width = 0, height = 0;
    bool fits = true; // false when a word is wider than the frame or the lines overflow it
};

// Lays markup out in a frame of the given size, wrapping at blanks.
RichLayout LayoutRichText(const std::vector<RichPiece>& pieces, Canvas& measure, float baseSize, bool bold,
                          float frameWidth, float frameHeight, HAlign h, VAlign v, bool wrap);

} // namespace engine
