#pragma once
// The platform's canvas. Every call of a frame is kept: the window paints
// the frame once it is complete (only where it differs from the last one),
// and a screenshot draws it again offscreen. Text is measured with the real
// font at its logical size.
#include <map>
#include <tuple>
#include <vector>
#include "engine/Canvas.h"
#include "engine/sdl/DrawOp.h"

namespace engine {

class SdlFonts;
class SdlImages;

class SdlCanvas : public Canvas {
public:
    SdlCanvas(SdlFonts& fonts, SdlImages& images) : fonts_(fonts), images_(images) {}

    void Begin(); // a new, empty frame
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
    std::vector<DrawOp> current_, last_;
    // Layouts measure their texts every frame: (text, bold, whole size) -> size in pixels.
    std::map<std::tuple<std::string, bool, int>, std::pair<int, int>> measured_;
};

} // namespace engine
