#pragma once
// The platform's canvas. Every call of a frame is kept, so the frame can be
// drawn again offscreen for a screenshot; when a painter is attached (a
// window) each call is also drawn at once. Text is measured with the real
// font at its logical size.
#include <vector>
#include "engine/Canvas.h"
#include "engine/sdl/DrawOp.h"

namespace engine {

class SdlFonts;
class SdlImages;
class SdlPainter;

class SdlCanvas : public Canvas {
public:
    SdlCanvas(SdlFonts& fonts, SdlImages& images) : fonts_(fonts), images_(images) {}

    // Starts a new frame; `live` (may be nullptr) draws each call as it comes.
    void Begin(SdlPainter* live);
    // The calls of the frame being drawn become the last frame.
    void End();
    const std::vector<DrawOp>& LastFrame() const { return last_; }

    void FillRect(const Rect& r, Color c, float cornerRadius) override;
    void StrokeRect(const Rect& r, Color c, float cornerRadius, float width) override;
    void DrawImage(const std::string& resourcePath, const Rect& r, Color tint, bool turned) override;
    Vec2 ImageSize(const std::string& resourcePath) override;
    Vec2 MeasureText(const std::string& utf8, const TextStyle& style) override;
    void DrawText(const std::string& utf8, const Rect& box, const TextStyle& style, Color c, bool turned) override;
    void PushClip(const Rect& r) override;
    void PopClip() override;

private:
    void Submit(DrawOp op);

    SdlFonts& fonts_;
    SdlImages& images_;
    SdlPainter* live_ = nullptr;
    std::vector<DrawOp> current_, last_;
};

} // namespace engine
