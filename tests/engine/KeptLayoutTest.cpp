// A label keeps its layout from one frame to the next; whatever it depends on that changes in between
// (its words, its box, its type, the player's text size, the canvas it is measured on) shows at once, as
// a label made afresh with the same settings shows it.
#include <gtest/gtest.h>
#include <functional>
#include <optional>
#include <ostream>
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Text.h"
#include "engine/TextScale.h"

using namespace engine;

namespace {

// Letters `letter` times the type size wide, bold ones a tenth wider; records every word drawn.
class RecordingCanvas : public NullCanvas {
public:
    explicit RecordingCanvas(float letter = 0.5f) : letter_(letter) {}
    struct Drawn {
        std::string text;
        Rect box;
        float size;
        bool operator==(const Drawn& o) const {
            return text == o.text && box.x == o.box.x && box.y == o.box.y && box.w == o.box.w && size == o.size;
        }
        friend std::ostream& operator<<(std::ostream& out, const Drawn& d) {
            return out << '"' << d.text << "\" at " << d.box.x << "," << d.box.y << " w " << d.box.w << " size " << d.size;
        }
    };
    std::vector<Drawn> drawn;

    Vec2 MeasureText(const std::string& utf8, const TextStyle& style) override {
        return {float(utf8.size()) * style.size * (letter_ + (style.bold ? 0.1f : 0)), style.size * 1.2f};
    }
    void DrawText(const std::string& text, const Rect& box, const TextStyle& style, Color, bool) override {
        drawn.push_back({text, box, style.size});
    }

private:
    float letter_;
};

struct Label {
    GameObject screen{"screen"};
    GameObject& object = screen.AddChild("label");
    Text& text = object.AddComponent<Text>("Pilih Tingkat");
    Rect box{0, 0, 300, 120};
    float letter = 0.5f;
    Label() { text.fontSize = 40; }
};

std::vector<RecordingCanvas::Drawn> DrawOn(RecordingCanvas& canvas, Label& label) {
    canvas.drawn.clear();
    label.text.Draw(canvas, label.box, false);
    return canvas.drawn;
}

} // namespace

TEST(KeptLayout, AnythingALabelDependsOnThatChangesBetweenTwoFramesShowsAsOnAFreshLabel) {
    struct Case {
        const char* what;
        std::function<void(Label&)> change;
    };
    const Case cases[] = {
        {"new words", [](Label& l) { l.text.SetText("Pilih"); }},
        {"a narrower box wraps", [](Label& l) { l.box.w = 200; }},
        {"a lower box", [](Label& l) { l.box.h = 60; }},
        {"another type size", [](Label& l) { l.text.fontSize = 30; }},
        {"bold", [](Label& l) { l.text.bold = true; }},
        {"aligned left", [](Label& l) { l.text.align = HAlign::Left; }},
        {"set at the top", [](Label& l) { l.text.valign = VAlign::Top; }},
        {"no wrapping", [](Label& l) {
             l.box.w = 200;
             l.text.wrap = false;
         }},
        {"room kept for a mark", [](Label& l) { l.text.padLeft = 40; }},
        {"a smallest size where it does not fit", [](Label& l) {
             l.box = {0, 0, 200, 50};
             l.text.minSize = 20;
         }},
        {"larger type", [](Label&) { TextScale::Set(1.25f); }},
        {"another canvas, where the last one was", [](Label& l) { l.letter = 0.4f; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TextScale::Set(1);
        Label kept;
        std::optional<RecordingCanvas> canvas(std::in_place, kept.letter);
        std::vector<RecordingCanvas::Drawn> first = DrawOn(*canvas, kept);
        ASSERT_FALSE(first.empty());
        c.change(kept);
        if (kept.letter != 0.5f) canvas.emplace(kept.letter); // the old one goes first, so its place may be reused
        std::vector<RecordingCanvas::Drawn> shown = DrawOn(*canvas, kept);

        TextScale::Set(1);
        Label fresh;
        c.change(fresh);
        RecordingCanvas freshCanvas(fresh.letter);
        std::vector<RecordingCanvas::Drawn> expected = DrawOn(freshCanvas, fresh);
        ASSERT_FALSE(expected.empty());
        EXPECT_EQ(shown, expected);
        EXPECT_NE(first, expected) << "the change shows on a fresh label";
    }
    TextScale::Set(1);
}
