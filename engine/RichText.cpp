/*
 * Turns markup into styled pieces and lays them out as lines in a frame. ParseRichText cuts the
 * markup into words, blanks, sprites and breaks, each with its size change and underline.
 * LayoutRichText passes them to a LineBreaker, which joins neighbours of one style into runs,
 * measures them on the canvas and wraps, and then it aligns the finished lines. EscapeRichText
 * works ahead of the parser, writing '<' as a tag that is read back as that character.
 */
#include "engine/RichText.h"
#include <algorithm>
#include <cstdlib>
#include "engine/Utf8.h"

namespace engine {
namespace {

// Handles one tag, given without its brackets. Style tags change sizes or underline in place; a
// break or sprite adds a piece in the style passed in. False means an unknown tag or a malformed
// number, and the caller then treats it as ordinary text.
bool ParseTag(const std::string& tag, std::vector<float>& sizes, int& underline, std::vector<RichPiece>& out,
              float sizeDelta, bool underlined) {
    if (tag == "br") {
        out.push_back({RichPiece::Break, "", 0, sizeDelta, underlined});
        return true;
    }
    if (tag == "u") {
        ++underline;
        return true;
    }
    if (tag == "/u") {
        // A stray closing tag must not take the count below zero, or the next opening tag would
        // only bring it back to 0 and underline nothing.
        underline = std::max(0, underline - 1);
        return true;
    }
    if (tag == "/size") {
        if (!sizes.empty()) sizes.pop_back();
        return true;
    }
    if (tag.rfind("size=", 0) == 0) {
        const char* begin = tag.c_str() + 5;
        char* end = nullptr;
        float v = std::strtof(begin, &end);
        // The number has to fill the rest of the tag: "size=4" is accepted, "size=" and "size=4px"
        // are not.
        if (end == begin || *end) return false;
        sizes.push_back(v);
        return true;
    }
    if (tag.rfind("sprite=", 0) == 0) {
        const char* begin = tag.c_str() + 7;
        char* end = nullptr;
        long n = std::strtol(begin, &end, 10);
        if (end == begin || *end) return false;
        out.push_back({RichPiece::Sprite, "", int(n), sizeDelta, underlined});
        return true;
    }
    return false;
}

// Splits text into alternating stretches: "go  now" gives the word "go", one blank piece of two
// spaces and the word "now". Every byte lands in some piece, so joining them restores the text.
// Only the space character separates; a tab stays inside its word.
void AddText(const std::string& text, float sizeDelta, bool underline, std::vector<RichPiece>& out) {
    size_t i = 0;
    while (i < text.size()) {
        bool space = text[i] == ' ';
        size_t j = i;
        while (j < text.size() && (text[j] == ' ') == space) ++j;
        out.push_back({space ? RichPiece::Space : RichPiece::Word, text.substr(i, j - i), 0, sizeDelta, underline});
        i = j;
    }
}

} // namespace

std::vector<RichPiece> ParseRichText(const std::string& markup) {
    std::vector<RichPiece> out;
    std::vector<float> sizes;
    int underline = 0;
    std::string pending;
    // Open sizes add up: a size of 4 inside one of -2 gives 2, and closing the inner one gives -2
    // again.
    auto delta = [&] {
        float d = 0;
        for (float s : sizes) d += s;
        return d;
    };
    size_t i = 0;
    while (i < markup.size()) {
        if (markup[i] == '<') {
            size_t close = markup.find('>', i);
            if (close != std::string::npos) {
                std::string tag = markup.substr(i + 1, close - i - 1);
                // Style is read before ParseTag runs, because that call changes sizes and
                // underline.
                float d = delta();
                bool u = underline > 0;
                std::vector<RichPiece> tagged;
                std::vector<float> sizesBefore = sizes;
                int underlineBefore = underline;
                // The character joins the pending text instead of ending it, so "a<lt>b" becomes
                // the single word "a<b".
                if (tag == "lt") {
                    pending += '<';
                    i = close + 1;
                    continue;
                }
                if (ParseTag(tag, sizes, underline, tagged, d, u)) {
                    // Text before the tag keeps the style it was written in.
                    AddText(pending, d, u, out);
                    pending.clear();
                    out.insert(out.end(), tagged.begin(), tagged.end());
                    i = close + 1;
                    continue;
                }
                // An unknown tag is not skipped: only its '<' is added as text below, and the scan
                // goes on right behind it. In "<a <br>" the first '<' pairs with the only '>' and
                // fails, but the break inside is still found.
                sizes = sizesBefore;
                underline = underlineBefore;
            }
        }
        if (markup[i] == '\n') {
            AddText(pending, delta(), underline > 0, out);
            pending.clear();
            out.push_back({RichPiece::Break, "", 0, delta(), underline > 0});
        } else {
            pending += markup[i];
        }
        ++i;
    }
    AddText(pending, delta(), underline > 0, out);
    return out;
}

std::string PlainText(const std::string& markup) {
    std::string out;
    for (const RichPiece& p : ParseRichText(markup)) {
        switch (p.kind) {
        case RichPiece::Word:
        case RichPiece::Space: out += p.text; break;
        // A sprite has no text of its own, so its number stands in: "<sprite=3>x" gives "3x".
        case RichPiece::Sprite: out += std::to_string(p.sprite); break;
        case RichPiece::Break: out += '\n'; break;
        }
    }
    return out;
}

namespace {

// Whether UTF-8 text holds a letter of a right-to-left script (Hebrew, Arabic,
// Syriac, Thaana, N'Ko and their presentation forms, and the historic ones).
bool HasRightToLeft(const std::string& s) {
    for (size_t i = 0, length = 0; i < s.size(); i += length) {
        char32_t c = DecodeUtf8(s, i, length);
        if ((c >= 0x0590 && c <= 0x08FF) || (c >= 0xFB1D && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF) ||
            (c >= 0x10800 && c <= 0x10FFF) || (c >= 0x1E800 && c <= 0x1EFFF))
            return true;
    }
    return false;
}

} // namespace

std::string EscapeRichText(const std::string& plain) {
    std::string out;
    // The two isolate marks take three bytes each in UTF-8, hence the six.
    out.reserve(plain.size() + 6);
    // A right-to-left name is an island of its own order (first-strong isolate …
    // pop directional isolate), so the text around it keeps its place.
    bool isolate = HasRightToLeft(plain);
    if (isolate) out += "\u2068";
    // Going byte by byte is enough: in UTF-8 the bytes of a longer character are all 0x80 or above
    // and cannot equal the ones tested. Line ends become blanks, so the result adds no line break.
    for (char c : plain) {
        if (c == '<')
            out += "<lt>";
        else if (c == '\n' || c == '\r')
            out += ' ';
        else
            out += c;
    }
    if (isolate) out += "\u2069";
    return out;
}

namespace {

struct Line {
    std::vector<PlacedPiece> pieces;
    float width = 0, height = 0;
};

float LineHeightFor(float size) { return size * 1.25f; }

// Whether the text piece `p` continues the run that ends the line: same size, same underline.
bool ContinuesRun(const Line& line, const RichPiece& p, float size) {
    if (line.pieces.empty() || p.kind == RichPiece::Sprite) return false;
    const PlacedPiece& last = line.pieces.back();
    return last.kind != RichPiece::Sprite && last.size == size && last.underline == p.underline;
}

// A run's kind: words to draw, or only blanks.
RichPiece::Kind KindOf(const std::string& text) {
    return text.find_first_not_of(' ') == std::string::npos ? RichPiece::Space : RichPiece::Word;
}

// Builds the lines piece by piece. There is at least one line from the start, so back() is valid
// throughout. A line's width is kept equal to the sum of its boxes, and x counts from the line's
// own start until LayoutRichText aligns it.
class LineBreaker {
public:
    LineBreaker(Canvas& measure, bool bold, float frameWidth, bool wrap)
        : measure_(measure), bold_(bold), frameWidth_(frameWidth), wrap_(wrap), lines_(1) {}

    void Add(const RichPiece& p, float size) {
        if (p.kind == RichPiece::Break) {
            // An empty line has no piece to give it a height, so it takes that of the break
            // itself.
            if (lines_.back().height == 0) lines_.back().height = LineHeightFor(size);
            lines_.emplace_back();
            return;
        }
        Line& line = lines_.back();
        bool continues = ContinuesRun(line, p, size);
        // A run is measured whole, so its spacing is the font's own and its
        // letters can be shaped and ordered together (right-to-left words).
        float before = continues ? line.pieces.back().box.w : 0;
        // A run is extended as a copy; the original stays in the line until Put replaces it, so a
        // piece that does not fit leaves it as it was.
        PlacedPiece placed = continues ? line.pieces.back() : PlacedPiece{p.kind, "", p.sprite, p.underline, size, {}};
        if (p.kind == RichPiece::Sprite) {
            placed.box.w = placed.box.h = size * 1.35f;
        } else {
            placed.text += p.text;
            placed.kind = KindOf(placed.text);
            placed.box.w = Width(placed.text, size);
            placed.box.h = LineHeightFor(size);
        }
        // The old run's width comes off before the longer one is added. In a frame of 100, a line
        // of 90 whose last run grows from 30 to 55 would reach 115, so the new word moves down.
        float widthWith = line.width - before + placed.box.w;
        // Blanks do not cause a wrap, as they are trimmed at a line end anyway. A piece that opens
        // a line stays there however wide it is, since words are not broken.
        if (wrap_ && widthWith > frameWidth_ + 0.5f && p.kind != RichPiece::Space && !line.pieces.empty()) {
            EndLineAtBlank();
            // Only the new piece moves down, and it is measured alone, because its share of the
            // joined run's width is not known.
            PlacedPiece fresh{p.kind, p.text, p.sprite, p.underline, size, {}};
            fresh.box.w = p.kind == RichPiece::Sprite ? size * 1.35f : Width(p.text, size);
            fresh.box.h = p.kind == RichPiece::Sprite ? fresh.box.w : LineHeightFor(size);
            Put(lines_.back(), std::move(fresh), false);
            return;
        }
        Put(line, std::move(placed), continues);
    }

    std::vector<Line>& Lines() { return lines_; }
    void TrimLineEnds() {
        for (Line& line : lines_) TrimEnd(line);
    }

private:
    float Width(const std::string& text, float size) { return measure_.MeasureText(text, TextStyle{size, bold_}).x; }

    void Put(Line& line, PlacedPiece placed, bool replacesLast) {
        // Taking the old run's width off first puts the replacement at the x where that run began.
        if (replacesLast) {
            line.width -= line.pieces.back().box.w;
            line.pieces.pop_back();
        }
        placed.box.x = line.width;
        line.width += placed.box.w;
        // A sprite makes its line taller: at size 20 its box is 27 high, against 25 for text.
        line.height = std::max(line.height, std::max(placed.box.h, LineHeightFor(placed.size)));
        line.pieces.push_back(std::move(placed));
    }

    // Closes the line before a word that does not fit.
    void EndLineAtBlank() {
        TrimEnd(lines_.back());
        lines_.emplace_back();
    }

    // Blanks at the end of a wrapped line take no room.
    void TrimEnd(Line& line) {
        // Walks back from the end: a run of blanks only is dropped and the one before it looked
        // at, while a run with letters is cut after the last of them, measured again and ends the
        // walk. A sprite ends it too.
        while (!line.pieces.empty() && line.pieces.back().kind != RichPiece::Sprite) {
            PlacedPiece& last = line.pieces.back();
            size_t kept = last.text.find_last_not_of(' ');
            if (kept != std::string::npos) {
                if (kept + 1 < last.text.size()) {
                    line.width -= last.box.w;
                    last.text.resize(kept + 1);
                    last.box.w = Width(last.text, last.size);
                    line.width += last.box.w;
                }
                break;
            }
            line.width -= last.box.w;
            line.pieces.pop_back();
        }
    }

    Canvas& measure_;
    bool bold_;
    float frameWidth_;
    bool wrap_;
    std::vector<Line> lines_;
};

} // namespace

RichLayout LayoutRichText(const std::vector<RichPiece>& pieces, Canvas& measure, float baseSize, bool bold,
                          float frameWidth, float frameHeight, HAlign h, VAlign v, bool wrap) {
    RichLayout layout;
    LineBreaker breaker(measure, bold, frameWidth, wrap);
    // Size changes cannot take text below 4: a base of 20 with a change of -18 gives 4, not 2.
    for (const RichPiece& p : pieces) breaker.Add(p, std::max(4.f, baseSize + p.sizeDelta));
    // Without wrapping, blanks at a line's end keep their width and so count in the alignment.
    if (wrap) breaker.TrimLineEnds();
    std::vector<Line>& lines = breaker.Lines();
    float total = 0;
    for (auto& line : lines) {
        // No piece or break reached this line, as with empty text or after a final break. It still
        // takes one line of the base size.
        if (line.height == 0) line.height = LineHeightFor(baseSize);
        total += line.height;
        layout.width = std::max(layout.width, line.width);
        if (line.width > frameWidth + 0.5f) layout.fits = false;
    }
    layout.height = total;
    if (total > frameHeight + 0.5f) layout.fits = false;
    // Text taller than the frame starts above it unless aligned to the top: a total of 50 in a
    // frame of 40 starts at -5 in the middle and at -10 at the bottom. Nothing is cut off; fits
    // tells the caller.
    float y = v == VAlign::Top ? 0 : v == VAlign::Middle ? (frameHeight - total) / 2 : frameHeight - total;
    for (auto& line : lines) {
        float x = h == HAlign::Left ? 0 : h == HAlign::Center ? (frameWidth - line.width) / 2 : frameWidth - line.width;
        for (auto& piece : line.pieces) {
            piece.box.x += x;
            // Sit every piece on the line's baseline area: centred vertically in the line.
            piece.box.y = y + (line.height - piece.box.h) / 2;
            layout.pieces.push_back(std::move(piece));
        }
        y += line.height;
    }
    return layout;
}

} // namespace engine
