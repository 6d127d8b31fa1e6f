#pragma once
// What widgets draw on. Coordinates are in the logical portrait frame; the
// platform scales them to the window. A `turned` draw is upside down (half a
// turn) inside its box, for the far half of a shared-device screen.
#include <string>
#include "engine/Geometry.h"

namespace engine {

struct TextStyle {
    float size = 24;
    bool bold = false;
};

class Canvas {
public:
    Canvas() = default;
    Canvas(const Canvas&) {}
    Canvas& operator=(const Canvas&) { return *this; }
    virtual ~Canvas() = default;
    // Tells canvases apart for what is kept from their measurements (a label's layout): no two
    // canvases of a run, copies included, have the same serial, though one may reuse another's address.
    unsigned long Serial() const { return serial_; }
    virtual void FillRect(const Rect& r, Color c, float cornerRadius) = 0;
    virtual void StrokeRect(const Rect& r, Color c, float cornerRadius, float width) = 0;
    virtual void DrawImage(const std::string& resourcePath, const Rect& r, Color tint, bool turned) = 0;
    // Natural size of an image, or {0,0} when there is none at that path.
    virtual Vec2 ImageSize(const std::string& resourcePath) = 0;
    // Size of one line of text (no markup) in logical units.
    virtual Vec2 MeasureText(const std::string& utf8, const TextStyle& style) = 0;
    // Draws one line of text (no markup) with its box's top-left at box.x, box.y.
    virtual void DrawText(const std::string& utf8, const Rect& box, const TextStyle& style, Color c, bool turned) = 0;
    virtual void PushClip(const Rect& r) = 0;
    virtual void PopClip() = 0;

private:
    static unsigned long NextSerial();
    const unsigned long serial_ = NextSerial();
};

// Draws nothing and measures text by a fixed advance: the headless engine's
// canvas when no picture is wanted.
class NullCanvas : public Canvas {
public:
    void FillRect(const Rect&, Color, float) override {}
    void StrokeRect(const Rect&, Color, float, float) override {}
    void DrawImage(const std::string&, const Rect&, Color, bool) override {}
    Vec2 ImageSize(const std::string&) override { return {64, 64}; }
    Vec2 MeasureText(const std::string& utf8, const TextStyle& style) override;
    void DrawText(const std::string&, const Rect&, const TextStyle&, Color, bool) override {}
    void PushClip(const Rect&) override {}
    void PopClip() override {}
};

} // namespace engine
