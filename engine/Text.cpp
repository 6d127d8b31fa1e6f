#include "engine/Text.h"
#include <cmath>
#include "engine/SceneManager.h"
#include "engine/TextScale.h"

namespace engine {

void Text::SetText(const std::string& markup) {
    if (markup == text_) return;
    text_ = markup;
    SceneManager::MarkDirty();
}

const RichLayout& Text::LaidOut(Canvas& canvas, float width, float height) {
    const float scale = TextScale::Get();
    const LayoutKey key{canvas.Serial(), width, height, fontSize, minSize, scale, bold, wrap, align, valign};
    if (kept_ && kept_->key == key && kept_->text == text_) return kept_->layout;
    auto pieces = ParseRichText(text_);
    float size = std::round(fontSize * scale); // whole sizes: fonts space words evenly at those
    // Larger type is the player's choice: a text that does not fit wraps (the layout makes room for its
    // lines), and only one whose length no layout can plan for shrinks, to minSize times the factor.
    const float floor = minSize * scale;
    RichLayout layout = LayoutRichText(pieces, canvas, size, bold, width, height, align, valign, wrap);
    while (!layout.fits && floor > 0 && size > floor) {
        size = std::max(floor, size - 2);
        layout = LayoutRichText(pieces, canvas, size, bold, width, height, align, valign, wrap);
    }
    kept_ = KeptLayout{text_, key, std::move(layout)};
    return kept_->layout;
}

void Text::Draw(Canvas& canvas, const Rect& whole, bool turned) {
    if (text_.empty()) return;
    const Rect frame = turned ? Rect{whole.x, whole.y, whole.w - padLeft, whole.h}
                              : Rect{whole.x + padLeft, whole.y, whole.w - padLeft, whole.h};
    const RichLayout& layout = LaidOut(canvas, frame.w, frame.h);
    for (const PlacedPiece& p : layout.pieces) {
        // A turned label is laid out as usual, then mirrored through the frame's centre.
        Rect box = p.box;
        box.x = turned ? frame.x + frame.w - p.box.x - p.box.w : frame.x + p.box.x;
        box.y = turned ? frame.y + frame.h - p.box.y - p.box.h : frame.y + p.box.y;
        if (p.kind == RichPiece::Sprite) {
            if (!spriteSet.empty()) canvas.DrawImage(spriteSet + "/" + std::to_string(p.sprite), box, {}, turned);
        } else if (p.kind == RichPiece::Word) {
            canvas.DrawText(p.text, box, TextStyle{p.size, bold}, color, turned);
        }
        if (p.underline && p.kind != RichPiece::Break) {
            float thickness = std::max(1.5f, p.size / 14);
            float y = turned ? box.y + box.h * 0.08f : box.y + box.h * 0.92f - thickness;
            canvas.FillRect({box.x, y, box.w, thickness}, color, 0);
        }
    }
}

} // namespace engine
