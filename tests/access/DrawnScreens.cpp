#include "tests/access/DrawnScreens.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/EscapeAction.h"
#include "engine/Image.h"
#include "engine/SceneManager.h"
#include "engine/ScrollArea.h"
#include "state/GameController.h"
#include "state/PlayerRoster.h"
#include "tests/engine/StoreTestSupport.h"

namespace kalova::testing {
namespace {

using engine::GameObject;

// Measures with the real fonts and keeps the text (and a label's inline pictures) that would be drawn.
class LayoutRecorder : public engine::NullCanvas {
public:
    LayoutRecorder(engine::Canvas& fonts, bool pictures) : fonts_(fonts), pictures_(pictures) {}
    engine::Vec2 MeasureText(const std::string& utf8, const engine::TextStyle& style) override {
        return fonts_.MeasureText(utf8, style);
    }
    void DrawText(const std::string& utf8, const engine::Rect& box, const engine::TextStyle& style, engine::Color c,
                  bool) override {
        shown += (shown.empty() ? "" : " ") + utf8;
        words.push_back({box, c, style.size, false});
    }
    void DrawImage(const std::string&, const engine::Rect& box, engine::Color c, bool) override {
        if (pictures_) words.push_back({box, c, 0, true});
    }
    std::string shown;
    std::vector<DrawnText::Word> words;

private:
    engine::Canvas& fonts_;
    bool pictures_;
};

// Draws everything but text: what is behind the words.
class WithoutText : public engine::Canvas {
public:
    explicit WithoutText(engine::Canvas& to) : to_(to) {}
    void FillRect(const engine::Rect& r, engine::Color c, float radius) override { to_.FillRect(r, c, radius); }
    void StrokeRect(const engine::Rect& r, engine::Color c, float radius, float width) override {
        to_.StrokeRect(r, c, radius, width);
    }
    void DrawImage(const std::string& path, const engine::Rect& r, engine::Color tint, bool turned) override {
        to_.DrawImage(path, r, tint, turned);
    }
    engine::Vec2 ImageSize(const std::string& path) override { return to_.ImageSize(path); }
    engine::Vec2 MeasureText(const std::string& utf8, const engine::TextStyle& style) override {
        return to_.MeasureText(utf8, style);
    }
    // Only the drawing is dropped; measuring still reaches the real canvas, so whatever depends on
    // text sizes stays where it was.
    void DrawText(const std::string&, const engine::Rect&, const engine::TextStyle&, engine::Color, bool) override {}
    void PushClip(const engine::Rect& r) override { to_.PushClip(r); }
    void PopClip() override { to_.PopClip(); }

private:
    engine::Canvas& to_;
};

std::string PathOf(const GameObject& o) { return o.parent() ? PathOf(*o.parent()) + "/" + o.name() : o.name(); }

// The dialogs of the screen: hidden panels that Escape would close.
std::vector<GameObject*> Dialogs() {
    // The dialogs are gathered first and opened by the caller afterwards, so no object changes its
    // active state during the walk. Panels already open are left out, as the bare screen shows
    // them.
    std::vector<GameObject*> found;
    engine::SceneManager::ForEachObject([&](GameObject& o) {
        if (!o.activeSelf() && o.GetComponent<engine::EscapeAction>() && !o.isTemplate()) found.push_back(&o);
    });
    return found;
}

// A clear cover that only takes taps (a locked field's), which a player reads through.
bool DrawsNothing(const GameObject& o) {
    const auto* image = o.GetComponent<engine::Image>();
    return image && image->color.a == 0 && image->sprite().empty() && o.components().size() == 1;
}

struct Screen {
    const char* scene;
    QuestionMode mode;         // for the play screens
    double settle;             // seconds run after loading (a countdown to wait out)
    bool players = false;      // with three players on the device, so the menu shows the others' chips
    const char* tab = nullptr; // a tab of the screen tapped first
};

const Screen kScreens[] = {
    {"MenuScene", QuestionMode::Choice, 0.1},
    {"MenuScene", QuestionMode::Choice, 0.1, true},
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
    {"ProgressScene", QuestionMode::Choice, 0.1},
    {"ProgressScene", QuestionMode::Choice, 0.1, false, "buttonTabForms"},
    {"HowToPlayScene", QuestionMode::Choice, 0.1},
    // Last: the lobby it makes is kept until the menu, so no other screen is seen under its bar.
    {"MultiScene", QuestionMode::Choice, 0.1},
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
        // The others' profiles are files of their own; the list stays in the test's store.
        storetest::TempFolder folder;
        if (screen.players) {
            PlayerRoster::Start(folder.File("prefs.db"), [](const std::string&) { return true; });
            for (const char* name : {"Budi", "Citra"}) PlayerRoster::Add(name);
        }
        Load(screen.scene);
        Ok("advance " + std::to_string(screen.settle));
        if (screen.tab) Ok(std::string("tap ") + screen.tab);
        const std::string where = std::string(screen.scene) + " (mode " + std::to_string(ToInt(screen.mode)) +
                                  (screen.players ? ", 3 players" : "") +
                                  (screen.tab ? std::string(", ") + screen.tab : "") + ")";
        CheckEveryWindow(where, check);
        CheckEveryDialog(where, check);
        // The game service's sheets, made as the menu's buttons open them.
        if (std::string(screen.scene) == "MenuScene" && !screen.players)
            for (const std::string sheet : {"Leaderboard", "Achievements"}) {
                Ok("tap button" + sheet);
                Ok("advance 0.1");
                CheckEveryWindow(where + " panel" + sheet, check);
                Ok("key Escape");
            }
        if (screen.players) PlayerRoster::Stop();
    }
}

// A page taller than its window is read a window at a time, each overlapping the last so that every text shows
// whole in one of them.
void CheckEveryWindow(const std::string& where, const std::function<void(const std::string& where)>& check) {
    check(where);
    std::vector<engine::ScrollArea*> areas;
    engine::SceneManager::ForEachObject([&](GameObject& o) {
        if (auto* area = o.GetComponent<engine::ScrollArea>(); area && o.activeInHierarchy()) areas.push_back(area);
    });
    for (engine::ScrollArea* area : areas) {
        const float step = area->gameObject().rect().h - engine::ScrollArea::kWheelStep;
        for (float at = step; at - step < area->Overflow(); at += step) {
            area->ScrollTo(at);
            check(where);
        }
        area->ScrollTo(0);
    }
}

void CheckEveryDialog(const std::string& where, const std::function<void(const std::string& where)>& check) {
    for (GameObject* dialog : Dialogs()) {
        dialog->SetActive(true);
        check(where + " " + dialog->name());
        dialog->SetActive(false);
    }
}

std::vector<DrawnText> DrawnTextsNow(engine::Platform& platform) {
    engine::SceneManager::UpdateLayouts();
    engine::Canvas& fonts = platform.BeginFrame();
    std::vector<DrawnText> texts;
    engine::SceneManager::ForEachObject([&](GameObject& o) {
        if (!o.activeInHierarchy()) return;
        const engine::Placement placement = o.WorldPlacement();
        for (auto& component : o.components()) {
            if (!component->enabled()) continue;
            // A label's inline pictures are part of its text; any other picture is not.
            LayoutRecorder recorder(fonts, dynamic_cast<engine::Text*>(component.get()) != nullptr);
            component->Draw(recorder, placement.ApplyRect(o.rect().w, o.rect().h), placement.Turned());
            if (recorder.shown.empty()) continue;
            DrawnText drawn;
            drawn.shown = recorder.shown;
            drawn.path = PathOf(o);
            drawn.parent = o.parent() ? o.parent()->WorldRect()
                                      : engine::Rect{0, 0, engine::kLogicalWidth, engine::kLogicalHeight};
            drawn.words = std::move(recorder.words);
            // What a tap at the text's centre would reach: something that is not the text's own is on top of it.
            const GameObject* top = engine::SceneManager::HitTest(o.WorldRect().Center());
            drawn.covered = top != nullptr && !DrawsNothing(*top);
            for (const GameObject* a = &o; a && top; a = a->parent())
                if (a == top) drawn.covered = false;
            // Scrolled partly out of its page's window: read where it shows whole.
            for (const DrawnText::Word& word : drawn.words)
                drawn.covered = drawn.covered || engine::ScrollArea::ScrolledAway(o, {word.box.x, word.box.y}) ||
                                engine::ScrollArea::ScrolledAway(o, {word.box.x, word.box.y + word.box.h - 1});
            for (const GameObject* a = &o; a; a = a->parent())
                if (auto* button = a->GetComponent<engine::Button>(); button && !button->interactable())
                    drawn.inactive = true;
            texts.push_back(std::move(drawn));
        }
    });
    platform.EndFrame();
    return texts;
}

engine::test::Picture DrawnFrameNow(engine::Platform& platform, const engine::test::ScratchDir& dir, bool withTexts) {
    engine::Canvas& canvas = platform.BeginFrame();
    WithoutText behind(canvas);
    engine::SceneManager::Draw(withTexts ? canvas : behind);
    platform.EndFrame();
    const std::string file = dir.File("frame.png");
    EXPECT_TRUE(platform.SaveScreenshot(file));
    return engine::test::Picture(file);
}

// A faint edge of anti-aliasing counts as ink, so that the same letters measure alike at every size.
int InkHeight(const DrawnText& drawn, const engine::test::Picture& with, const engine::test::Picture& without) {
    int tallest = 0;
    for (const DrawnText::Word& word : drawn.words) {
        if (word.picture) continue;
        int top = -1, bottom = -1;
        for (int y = int(word.box.y); y < int(std::ceil(word.box.y + word.box.h)); ++y)
            for (int x = int(word.box.x); x < int(std::ceil(word.box.x + word.box.w)); ++x) {
                const engine::Color a = with.At(x, y), b = without.At(x, y);
                if (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) < 40) continue;
                if (top < 0) top = y;
                bottom = y;
                break;
            }
        if (top >= 0) tallest = std::max(tallest, bottom - top + 1);
    }
    return tallest;
}

} // namespace kalova::testing
