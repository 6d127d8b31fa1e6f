#include "tests/access/DrawnScreens.h"

#include "engine/Canvas.h"
#include "engine/EscapeAction.h"
#include "engine/SceneManager.h"
#include "state/GameController.h"

namespace kalova::testing {
namespace {

using engine::GameObject;

// Measures with the real fonts and keeps the boxes that would be drawn.
class LayoutRecorder : public engine::NullCanvas {
public:
    explicit LayoutRecorder(engine::Canvas& fonts) : fonts_(fonts) {}
    engine::Vec2 MeasureText(const std::string& utf8, const engine::TextStyle& style) override {
        return fonts_.MeasureText(utf8, style);
    }
    void DrawText(const std::string&, const engine::Rect& box, const engine::TextStyle&, engine::Color, bool) override {
        boxes.push_back(box);
    }
    void DrawImage(const std::string&, const engine::Rect& box, engine::Color, bool) override { boxes.push_back(box); }
    std::vector<engine::Rect> boxes;

private:
    engine::Canvas& fonts_;
};

std::string PathOf(const GameObject& o) { return o.parent() ? PathOf(*o.parent()) + "/" + o.name() : o.name(); }

// The dialogs of the screen: hidden panels that Escape would close.
std::vector<GameObject*> Dialogs() {
    std::vector<GameObject*> found;
    engine::SceneManager::ForEachObject([&](GameObject& o) {
        if (!o.activeSelf() && o.GetComponent<engine::EscapeAction>() && !o.isTemplate()) found.push_back(&o);
    });
    return found;
}

struct Screen {
    const char* scene;
    QuestionMode mode; // for the play screens
    double settle;     // seconds run after loading (a countdown to wait out)
};

const Screen kScreens[] = {
    {"MenuScene", QuestionMode::Choice, 0.1},
    {"SingleScene", QuestionMode::Choice, 0.1},
    {"SingleLevelScene", QuestionMode::Choice, 0.1},
    {"SinglePlayScene", QuestionMode::Choice, 3.1},
    {"SinglePlayScene", QuestionMode::Input, 3.1},
    {"SinglePlayScene", QuestionMode::TrueFalse, 3.1},
    {"SinglePlayScene", QuestionMode::BiggerSmaller, 3.1},
    {"DuelScene", QuestionMode::Choice, 0.1},
    {"LevelScene", QuestionMode::Choice, 0.1},
    {"DuelPlayScene", QuestionMode::Choice, 3.1},
    {"DuelPlayScene", QuestionMode::Input, 3.1},
    {"DuelHistoryScene", QuestionMode::Choice, 0.1},
    {"MultiScene", QuestionMode::Choice, 0.1},
    {"ProgressScene", QuestionMode::Choice, 0.1},
};

} // namespace

void DrawnScreens::SetUp() {
    ScreenTest::SetUp();
    platform = engine::test::HeadlessPlatform();
    ASSERT_TRUE(platform);
}

void DrawnScreens::ForEveryScreen(const std::function<void(const std::string& where)>& check) {
    for (const Screen& screen : kScreens) {
        GameController::SetMode(screen.mode);
        GameController::SetLevel(0);
        GameController::SetGameMode(std::string(screen.scene).rfind("Duel", 0) == 0 ? 1 : 0);
        Load(screen.scene);
        Ok("advance " + std::to_string(screen.settle));
        const std::string where = std::string(screen.scene) + " (mode " + std::to_string(ToInt(screen.mode)) + ")";
        check(where);
        for (GameObject* dialog : Dialogs()) {
            dialog->SetActive(true);
            check(where + " " + dialog->name());
            dialog->SetActive(false);
        }
    }
}

std::vector<DrawnText> DrawnScreens::Texts() {
    engine::SceneManager::UpdateLayouts();
    engine::Canvas& fonts = platform->BeginFrame();
    std::vector<DrawnText> texts;
    engine::SceneManager::ForEachObject([&](GameObject& o) {
        if (!o.activeInHierarchy()) return;
        const auto* text = o.GetComponent<engine::Text>();
        if (!text || !text->enabled() || text->text().empty()) return;
        LayoutRecorder recorder(fonts);
        const engine::Placement placement = o.WorldPlacement();
        const_cast<engine::Text*>(text)->Draw(recorder, placement.ApplyRect(o.rect().w, o.rect().h),
                                              placement.Turned());
        DrawnText drawn;
        drawn.text = text;
        drawn.path = PathOf(o);
        drawn.parent =
            o.parent() ? o.parent()->WorldRect() : engine::Rect{0, 0, engine::kLogicalWidth, engine::kLogicalHeight};
        drawn.words = std::move(recorder.boxes);
        // What a tap at the text's centre would reach: something that is not the text's own is on top of it.
        const GameObject* top = engine::SceneManager::HitTest(o.WorldRect().Center());
        drawn.covered = top != nullptr;
        for (const GameObject* a = &o; a && top; a = a->parent())
            if (a == top) drawn.covered = false;
        texts.push_back(std::move(drawn));
    });
    platform->EndFrame();
    return texts;
}

engine::test::Picture DrawnScreens::Frame(bool withTexts) {
    std::vector<engine::Text*> hidden;
    if (!withTexts)
        engine::SceneManager::ForEachObject([&](GameObject& o) {
            if (auto* text = o.GetComponent<engine::Text>(); text && text->enabled()) {
                text->SetEnabled(false);
                hidden.push_back(text);
            }
        });
    engine::SceneManager::Draw(platform->BeginFrame());
    platform->EndFrame();
    const std::string file = dir.File("frame.png");
    EXPECT_TRUE(platform->SaveScreenshot(file));
    for (engine::Text* text : hidden) text->SetEnabled(true);
    return engine::test::Picture(file);
}

} // namespace kalova::testing
