// Larger type as the player chose it: a text that does not fit its box wraps onto more lines rather than
// shrink back, and only a name (a text with a smallest size) gives way.
#include <gtest/gtest.h>
#include <algorithm>
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/InputField.h"
#include "engine/Text.h"
#include "engine/TextScale.h"

using namespace engine;

namespace {

// Letters 0.5 of the type size wide; records every word drawn.
class RecordingCanvas : public NullCanvas {
public:
    struct Drawn {
        std::string text;
        Rect box;
        float size;
    };
    std::vector<Drawn> drawn;

    Vec2 MeasureText(const std::string& utf8, const TextStyle& style) override {
        return {float(utf8.size()) * style.size * 0.5f, style.size * 1.2f};
    }
    void DrawText(const std::string& text, const Rect& box, const TextStyle& style, Color, bool) override {
        drawn.push_back({text, box, style.size});
    }
};

struct ScaleReset {
    ~ScaleReset() { TextScale::Set(1); }
};

} // namespace

TEST(TextScale, LargerTypeWrapsOrKeepsItsSizeAndOnlyANameGivesWay) {
    ScaleReset reset;
    struct Case {
        const char* what;
        const char* text;
        float minSize;
        float scale;
        Rect box;
        float drawnSize; // the type size every word is drawn at
        size_t lines;
    };
    // Letters are half the type size wide: "Pilih Tingkat" is 260 wide at 40, 390 at 60.
    const Case cases[] = {
        {"fits at 1x", "Pilih Tingkat", 0, 1, {0, 0, 300, 120}, 40, 1},
        {"grows by the factor where it fits", "Pilih Tingkat", 0, 1.5f, {0, 0, 400, 120}, 60, 1},
        {"wraps instead of shrinking", "Pilih Tingkat", 0, 1.5f, {0, 0, 300, 160}, 60, 2},
        {"kept at its size even where it does not fit", "Muhammadiyah", 0, 1.5f, {0, 0, 300, 120}, 60, 1},
        {"a name shrinks to fit", "Muhammadiyah", 22, 1.5f, {0, 0, 300, 120}, 50, 1},
        {"a name shrinks no further than its smallest size times the factor", "Muhammadiyah", 22, 1.5f,
         {0, 0, 150, 120}, 33, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TextScale::Set(c.scale);
        GameObject screen("screen");
        GameObject& label = screen.AddChild("label");
        Text& text = label.AddComponent<Text>(c.text);
        text.fontSize = 40;
        text.minSize = c.minSize;
        RecordingCanvas canvas;
        text.Draw(canvas, c.box, false);
        ASSERT_FALSE(canvas.drawn.empty());
        std::vector<float> tops;
        for (const auto& d : canvas.drawn) {
            EXPECT_EQ(d.size, c.drawnSize) << d.text;
            if (std::find(tops.begin(), tops.end(), d.box.y) == tops.end()) tops.push_back(d.box.y);
        }
        EXPECT_EQ(tops.size(), c.lines);
    }
}

// A name shown in a field (a lobby row) gives way like a label's, but only while nobody types in it: then it
// keeps its size and shows its end, as it always does without a smallest size.
TEST(TextScale, ANameInAFieldGivesWayWhileNotTypedIn) {
    ScaleReset reset;
    TextScale::Set(1.5f);
    struct Case {
        const char* what;
        float minSize;
        bool typing;
        float drawnSize;
    };
    // "Muhammad Rizky" is 14 letters, 231 wide at 33; the field leaves 136 of its 160 for the text.
    const Case cases[] = {
        {"shrinks to fit", 12, false, 19},
        {"keeps its size while typed in", 12, true, 33},
        {"no further than its smallest size times the factor", 20, false, 30},
        {"keeps its size without a smallest size", 0, false, 33},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject row("row");
        InputField& field = row.AddComponent<InputField>();
        field.fontSize = 22;
        field.minSize = c.minSize;
        field.SetText("Muhammad Rizky");
        if (c.typing) Input::SetFocus(&field);
        RecordingCanvas canvas;
        field.Draw(canvas, {0, 0, 160, 72}, false);
        Input::SetFocus(nullptr);
        ASSERT_EQ(canvas.drawn.size(), 1u);
        EXPECT_EQ(canvas.drawn[0].size, c.drawnSize);
    }
}
