// Colour is never the only sign: the four answers carry their shapes, the two
// duel players theirs, and a verdict its tick or cross; the option turns them off.
#include <gtest/gtest.h>
#include <vector>
#include "engine/Canvas.h"
#include "engine/Image.h"
#include "engine/SceneManager.h"
#include "state/GameController.h"
#include "tests/support/ScreenTest.h"
#include "ui/AnswerShapes.h"

namespace kalova::testing {
namespace {

class Shapes : public ScreenTest {
protected:
    // Mode and level are set before the load, so the scene finds them in place when it starts.
    void LoadChoicePlay() {
        GameController::SetMode(QuestionMode::Choice);
        GameController::SetLevel(0);
        Load("SinglePlayScene");
        Ok("advance 3.1");
    }
};

// Keeps the pictures drawn.
class PictureCanvas : public engine::NullCanvas {
public:
    // Only the path is kept, once per call and in call order, so a picture drawn twice shows up as
    // two entries.
    void DrawImage(const std::string& path, const engine::Rect&, engine::Color, bool) override {
        drawn.push_back(path);
    }
    std::vector<std::string> drawn;
};

TEST_F(Shapes, EachAnswerButtonHasItsShapeAndTheOptionRemovesThem) {
    LoadChoicePlay();
    const char* buttons[] = {"buttonA", "buttonB", "buttonC", "buttonD"};
    for (int i = 0; i < 4; ++i) {
        engine::GameObject* shape = nullptr;
        // All four shapes are called "Shape", so the parent's name tells them apart; the parent is
        // checked for null first because a root object has none.
        engine::SceneManager::ForEachObject([&](engine::GameObject& o) {
            if (o.name() == "Shape" && o.parent() && o.parent()->name() == buttons[i]) shape = &o;
        });
        ASSERT_NE(shape, nullptr) << buttons[i];
        EXPECT_EQ(shape->GetComponent<engine::Image>()->sprite(), ui::ShapeSprite(i));
    }
    // The loop above would also pass if ShapeSprite gave the same picture for every index, so two
    // of them are compared directly.
    EXPECT_NE(ui::ShapeSprite(0), ui::ShapeSprite(1));
    // The option is set first and the scene loaded again, so the count is taken on a screen built
    // with the shapes turned off.
    Ok("set-pref-int HideShapes 1");
    LoadChoicePlay();
    EXPECT_EQ(Value("count Shape"), "0");
}

TEST_F(Shapes, AVerdictCarriesATickOrACrossAndTypedDigitsNone) {
    LoadChoicePlay();
    engine::GameObject& line = engine::SceneManager::CreateObject("line");
    line.SetRect({100, 100, 320, 58});
    auto& text = line.AddComponent<engine::Text>();
    // The mark is made once and given the text it belongs to. Only the words change between cases,
    // so its picture has to follow what the text holds at the time of drawing.
    auto& mark = line.AddComponent<ui::VerdictMark>(&text);
    struct Case {
        const char* shown;
        const char* picture; // "" for none
    };
    // "Incorrect!" ends in "correct!" with a small c, so a search that ignored case would give it
    // the tick. The third case has a word before the verdict, so comparing the whole text with
    // "Correct!" would not be enough.
    const Case cases[] = {{"Correct!", "Images/Icons/Check"},
                          {"Incorrect!", "Images/Icons/Close"},
                          {"Budi Correct!", "Images/Icons/Check"},
                          {"123", ""},
                          {"", ""}};
    for (const Case& c : cases) {
        text.SetText(c.shown);
        PictureCanvas canvas;
        mark.Draw(canvas, line.WorldRect(), false);
        // An empty picture string starts with its closing zero, which selects the empty list;
        // otherwise exactly one drawing of that picture is expected.
        EXPECT_EQ(canvas.drawn, c.picture[0] ? std::vector<std::string>{c.picture} : std::vector<std::string>{})
            << c.shown;
    }
    // There is no reload here, unlike in the button test: a mark that already exists must heed the
    // option at its next Draw.
    Ok("set-pref-int HideShapes 1");
    text.SetText("Correct!");
    PictureCanvas canvas;
    mark.Draw(canvas, line.WorldRect(), false);
    EXPECT_TRUE(canvas.drawn.empty());
}

TEST_F(Shapes, TheDuelPlayersAreACircleAndATriangle) {
    GameController::SetMode(QuestionMode::Choice);
    GameController::SetGameMode(1);
    Load("DuelPlayScene");
    std::vector<std::string> marks;
    engine::SceneManager::ForEachObject([&](engine::GameObject& o) {
        if (o.name() == "Mark") marks.push_back(o.GetComponent<engine::Image>()->sprite());
    });
    // The whole list is compared in visiting order, so swapped marks or a third one would fail as
    // well.
    EXPECT_EQ(marks, (std::vector<std::string>{ui::ShapeSprite(0), ui::ShapeSprite(2)}));
}

} // namespace
} // namespace kalova::testing
