/*
 * Draws a filled shape or, once a sprite path is set, a picture, either one tinted and scaled
 * about the centre of its box. The setters ignore an unchanged value and otherwise mark the scene
 * dirty; writing a public field directly marks nothing.
 */
#include "engine/Image.h"
#include <algorithm>
#include "engine/Canvas.h"
#include "engine/SceneManager.h"

namespace engine {

void Image::SetSprite(const std::string& resourcePath) {
    if (resourcePath == sprite_) return;
    sprite_ = resourcePath;
    SceneManager::MarkDirty();
}

void Image::SetColor(Color c) {
    if (c == color) return;
    color = c;
    SceneManager::MarkDirty();
}

void Image::Draw(Canvas& canvas, const Rect& box, bool turned) {
    Color tint = color.Scaled(brightness);
    tint.a = uint8_t(std::clamp(tint.a * opacity, 0.f, 255.f));
    Rect frame = box;
    if (scale != 1) {
        frame.w = box.w * scale;
        frame.h = box.h * scale;
        frame.x = box.x + (box.w - frame.w) / 2;
        frame.y = box.y + (box.h - frame.h) / 2;
    }
    if (sprite_.empty()) {
        if (shadow > 0) {
            Rect s = frame;
            // Towards the shape's own bottom, which is up the screen when it is turned.
            s.y += turned ? -shadow : shadow;
            canvas.FillRect(s, Color{0, 0, 0, uint8_t(tint.a * 0.22f)}, cornerRadius);
        }
        if (tint.a > 0) canvas.FillRect(frame, tint, cornerRadius);
        if (borderWidth > 0 && borderColor.a > 0) canvas.StrokeRect(frame, borderColor, cornerRadius, borderWidth);
        return;
    }
    Rect target = frame;
    if (preserveAspect) {
        Vec2 natural = canvas.ImageSize(sprite_);
        // Without a known size the picture fills the whole frame, and nothing is divided by zero.
        if (natural.x > 0 && natural.y > 0) {
            // The smaller ratio fits both sides: a 100 x 100 picture in a 200 x 100 frame gets
            // min(2, 1) = 1 and sits 50 in from the left.
            float scale = std::min(frame.w / natural.x, frame.h / natural.y);
            target.w = natural.x * scale;
            target.h = natural.y * scale;
            target.x = frame.x + (frame.w - target.w) / 2;
            target.y = frame.y + (frame.h - target.h) / 2;
        }
    }
    canvas.DrawImage(sprite_, target, tint, turned);
}

} // namespace engine
