/*
 * Records a frame's drawing calls as DrawOps instead of painting them, while size questions are
 * answered at once. Each drawing method fills the DrawOp fields its kind needs and appends the op
 * through Submit, so current_ keeps the order of the calls. Begin and End bracket a frame, and
 * LastFrame changes only at End. Text sizes are kept in measured_ from one frame to the next.
 */
#include "engine/sdl/SdlCanvas.h"
#include <cmath>
#include "engine/sdl/SdlFonts.h"
#include "engine/sdl/SdlImages.h"
#include "engine/sdl/SdlTextLine.h"

namespace engine {
namespace {

// Texts measured and kept: several screens' worth; past it the lot is measured anew.
constexpr size_t kMostMeasured = 4096;

} // namespace

void SdlCanvas::Begin() { current_.clear(); }

void SdlCanvas::End() {
    // Swapping avoids copying the finished list, and the older list's storage is emptied and used
    // again for the next frame.
    last_.swap(current_);
    current_.clear();
}

void SdlCanvas::Submit(DrawOp op) { current_.push_back(std::move(op)); }

void SdlCanvas::FillRect(const Rect& r, Color c, float cornerRadius) {
    DrawOp op;
    op.kind = DrawOp::Kind::Fill;
    op.rect = r;
    op.color = c;
    op.radius = cornerRadius;
    Submit(std::move(op));
}

void SdlCanvas::StrokeRect(const Rect& r, Color c, float cornerRadius, float width) {
    DrawOp op;
    op.kind = DrawOp::Kind::Stroke;
    op.rect = r;
    op.color = c;
    op.radius = cornerRadius;
    op.width = width;
    Submit(std::move(op));
}

void SdlCanvas::DrawImage(const std::string& resourcePath, const Rect& r, Color tint, bool turned) {
    DrawOp op;
    op.kind = DrawOp::Kind::Image;
    op.rect = r;
    op.color = tint;
    op.text = resourcePath;
    op.turned = turned;
    Submit(std::move(op));
}

Vec2 SdlCanvas::ImageSize(const std::string& resourcePath) {
    const ImageFile& image = images_.Lookup(resourcePath);
    return {float(image.width), float(image.height)};
}

Vec2 SdlCanvas::MeasureText(const std::string& utf8, const TextStyle& style) {
    // Never below 1: a style size of 0.3 rounds to 0 and is measured at 1.
    int size = int(std::max(1L, std::lround(style.size)));
    auto key = std::make_tuple(utf8, style.bold, size);
    auto it = measured_.find(key);
    if (it == measured_.end()) {
        SDL_Point m = MeasureLine(fonts_, utf8, style.bold, size);
        // A zero height is not kept, so such a text is measured again on the next call.
        if (m.y == 0) return {0, 0};
        if (measured_.size() >= kMostMeasured) measured_.clear();
        it = measured_.emplace(key, std::make_pair(m.x, m.y)).first;
    }
    // Measured at a whole pixel size; a fractional size scales the result.
    float k = style.size / float(size);
    // A size of 14.4 is measured at 14, so k is about 1.029 and a width of 70 becomes 72.
    return {it->second.first * k, it->second.second * k};
}

void SdlCanvas::DrawText(const std::string& utf8, const Rect& box, const TextStyle& style, Color c, bool turned) {
    DrawOp op;
    op.kind = DrawOp::Kind::Text;
    op.rect = box;
    op.color = c;
    op.text = utf8;
    op.style = style;
    op.turned = turned;
    Submit(std::move(op));
}

void SdlCanvas::PushClip(const Rect& r) {
    DrawOp op;
    op.kind = DrawOp::Kind::PushClip;
    op.rect = r;
    Submit(std::move(op));
}

void SdlCanvas::PopClip() {
    DrawOp op;
    op.kind = DrawOp::Kind::PopClip;
    Submit(std::move(op));
}

} // namespace engine
