#include "engine/RichText.h"
#include <algorithm>
#include <cstdlib>

namespace engine {
namespace {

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
                float d = delta();
                bool u = underline > 0;
                std::vector<RichPiece> tagged;
                std::vector<float> sizesBefore = sizes;
                int underlineBefore = underline;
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
        case RichPiece::Sprite: out += std::to_string(p.sprite); break;
        case RichPiece::Break: out += '\n'; break;
        }
    }
    return out;
}

std::string EscapeRichText(const std::string& plain) {
    std::string out;
    out.reserve(plain.size());
    for (char c : plain) {
        if (c == '<')
            out += "<lt>";
        else if (c == '\n' || c == '\r')
            out += ' ';
        else
            out += c;
    }
    return out;
}

RichLayout LayoutRichText(const std::vector<RichPiece>& pieces, Canvas& measure, float baseSize, bool bold,
                          float frameWidth, float frameHeight, HAlign h, VAlign v, bool wrap) {
    RichLayout layout;
    struct Line {
        std::vector<PlacedPiece> pieces;
        float width = 0, height = 0;
    };
    std::vector<Line> lines(1);
    TextStyle style{baseSize, bold};
    auto lineHeightFor = [&](float size) { return size * 1.25f; };
    for (const RichPiece& p : pieces) {
        float size = std::max(4.f, baseSize + p.sizeDelta);
        if (p.kind == RichPiece::Break) {
            if (lines.back().height == 0) lines.back().height = lineHeightFor(size);
            lines.emplace_back();
            continue;
        }
        PlacedPiece placed{p.kind, p.text, p.sprite, p.underline, size, {}};
        if (p.kind == RichPiece::Sprite) {
            placed.box.w = placed.box.h = size * 1.35f;
        } else {
            style.size = size;
            Vec2 m = measure.MeasureText(p.text, style);
            placed.box.w = m.x;
            placed.box.h = lineHeightFor(size);
        }
        Line& line = lines.back();
        bool overflow = line.width + placed.box.w > frameWidth + 0.5f;
        if (wrap && overflow && p.kind != RichPiece::Space && !line.pieces.empty()) {
            // Blanks at the end of a wrapped line take no room.
            while (!line.pieces.empty() && line.pieces.back().kind == RichPiece::Space) {
                line.width -= line.pieces.back().box.w;
                line.pieces.pop_back();
            }
            lines.emplace_back();
        }
        Line& target = lines.back();
        if (p.kind == RichPiece::Space && target.pieces.empty() && lines.size() > 1 && wrap &&
            lines[lines.size() - 2].pieces.size() && overflow)
            continue;
        if (placed.box.w > frameWidth + 0.5f) layout.fits = false;
        placed.box.x = target.width;
        target.width += placed.box.w;
        target.height = std::max(target.height, std::max(placed.box.h, lineHeightFor(size)));
        target.pieces.push_back(std::move(placed));
    }
    float total = 0;
    for (auto& line : lines) {
        if (line.height == 0) line.height = lineHeightFor(baseSize);
        total += line.height;
        layout.width = std::max(layout.width, line.width);
        if (line.width > frameWidth + 0.5f) layout.fits = false;
    }
    layout.height = total;
    if (total > frameHeight + 0.5f) layout.fits = false;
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
