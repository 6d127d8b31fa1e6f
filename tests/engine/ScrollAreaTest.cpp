// A page taller than its window: the wheel and the page keys scroll it and
// hold at its ends, what is scrolled out of the window takes no tap, and the
// focus ring brings a control below the fold into view.
#include "engine/ScrollArea.h"
#include <gtest/gtest.h>
#include "engine/Button.h"
#include "engine/FocusNavigation.h"
#include "engine/Image.h"
#include "engine/Input.h"
#include "engine/SceneManager.h"

using namespace engine;

namespace {

// A screen with a band of tabs at the top and, under it, a window of 800 onto a page of 2000 with a button at its
// top and one near its foot.
class ScrollAreaTest : public ::testing::Test {
protected:
    void SetUp() override {
        SceneManager::SetBuildList({{"Empty", [] {}}});
        SceneManager::LoadSceneNow("Empty");
        root = &SceneManager::CreateObject("root");
        root->SetRect({0, 0, 540, 960});
        MakeButton(*root, "tab", {20, 40, 500, 80});
        GameObject& window = root->AddChild("window");
        window.SetRect({0, 160, 540, 800});
        area = &window.AddComponent<ScrollArea>();
        page = &window.AddChild("page");
        page->SetRect({0, 0, 540, 800});
        page->AddChild("group").SetRect({0, 0, 540, 2400}); // shows nothing: not part of the page's height
        MakeButton(*page, "first", {20, 10, 500, 80});
        MakeButton(*page, "last", {20, 1908, 500, 80}); // the page ends a margin below it, at 2000
        SceneManager::UpdateLayouts();
    }
    void TearDown() override {
        Input::Reset();
        SceneManager::Shutdown();
    }
    void MakeButton(GameObject& parent, const std::string& name, Rect r) {
        GameObject& o = parent.AddChild(name);
        o.SetRect(r);
        o.AddComponent<Image>();
        o.AddComponent<Button>().AddListener([this, name] { clicked += name + " "; });
    }
    static void Key(const std::string& key) {
        Input::KeyDown(key);
        SceneManager::UpdateFrame();
        Input::KeyUp(key);
        Input::EndFrame();
    }
    static void Wheel(Vec2 at, float notches) {
        Input::QueueWheel(at, notches);
        Input::DispatchQueued();
    }
    void Tap(Vec2 at) {
        Input::PointerDown(0, at);
        Input::PointerUp(0, at);
    }
    GameObject* root = nullptr;
    GameObject* page = nullptr;
    ScrollArea* area = nullptr;
    std::string clicked;
};

TEST_F(ScrollAreaTest, TheWheelAndThePageKeysScrollAndHoldAtTheEnds) {
    EXPECT_EQ(area->Overflow(), 1200);
    Wheel({270, 500}, -2); // towards the player: down the page
    EXPECT_EQ(area->Offset(), 2 * ScrollArea::kWheelStep);
    Wheel({270, 500}, 5);
    EXPECT_EQ(area->Offset(), 0) << "held at the top";
    Wheel({270, 80}, -2);
    EXPECT_EQ(area->Offset(), 0) << "the wheel over the tabs is not over the page";
    Key("PageDown");
    EXPECT_EQ(area->Offset(), 800 - ScrollArea::kWheelStep) << "a window less a notch, so a line stays in sight";
    Key("PageDown");
    EXPECT_EQ(area->Offset(), 1200) << "held at the bottom";
    EXPECT_EQ(page->FindChild("last")->WorldRect().y, 160 + 1908 - 1200);
    Key("Home");
    EXPECT_EQ(area->Offset(), 0);
    Key("End");
    EXPECT_EQ(area->Offset(), 1200);
    Key("PageUp");
    EXPECT_EQ(area->Offset(), 1200 - (800 - ScrollArea::kWheelStep));
}

TEST_F(ScrollAreaTest, UnderADialogThePageStaysWhereItIs) {
    GameObject& shade = root->AddChild("dialog");
    shade.SetRect({0, 0, 540, 960});
    shade.AddComponent<Image>();
    Key("PageDown");
    Wheel({270, 500}, -3);
    EXPECT_EQ(area->Offset(), 0);
    Key("Tab");
    EXPECT_EQ(FocusNavigation::Focused(), nullptr) << "the ring does not go below the fold behind a dialog";
    EXPECT_EQ(area->Offset(), 0);
}

TEST_F(ScrollAreaTest, WhatIsScrolledOutOfTheWindowTakesNoTap) {
    Key("End");
    const Rect first = page->FindChild("first")->WorldRect();
    ASSERT_LT(first.y + first.h, 160) << "the first button is above the window now";
    Tap({first.x + 10, first.y + first.h / 2}); // where it would be: beside the tab, over nothing
    Tap({270, 80});
    EXPECT_EQ(clicked, "tab ");
}

TEST_F(ScrollAreaTest, TheRingBringsAControlBelowTheFoldIntoViewInPageOrder) {
    for (const char* expected : {"tab", "first", "last"}) {
        Key("Tab");
        ASSERT_NE(FocusNavigation::Focused(), nullptr);
        EXPECT_EQ(FocusNavigation::Focused()->name(), expected);
    }
    const Rect last = page->FindChild("last")->WorldRect();
    EXPECT_LE(last.y + last.h, 960 - ScrollArea::kRevealMargin + 0.5f) << "all of it in view";
    EXPECT_GE(last.y, 160);
    Key("Return");
    EXPECT_EQ(clicked, "last ");
    // Scrolled to the foot, the page's order still starts at its top: the tab, then the first button.
    Key("Tab");
    EXPECT_EQ(FocusNavigation::Focused()->name(), "tab");
    Key("Tab");
    EXPECT_EQ(FocusNavigation::Focused()->name(), "first");
    EXPECT_EQ(area->Offset(), 0) << "brought back into view, the page at its top";
}

// A panel kept across screens, outside the page, placed on it below its foot: the page reaches down to the
// panel's foot, the panel moves with it, the ring and the wheel work over it, and it goes back as the page goes.
TEST_F(ScrollAreaTest, APanelOutsideThePageFollowsItAndGoesBackWhenThePageGoes) {
    GameObject& kept = SceneManager::CreateObject("kept");
    kept.SetRect({0, 490, 540, 400});
    kept.AddComponent<Image>();
    MakeButton(kept, "keptButton", {20, 300, 500, 80});
    area->Follow(kept, 2200); // below the page's last button, whose foot is at 160 + 1988
    EXPECT_EQ(area->Overflow(), 2200 + 400 + 12 - 960) << "the page reaches down to the panel's foot";
    Wheel({270, 600}, -1);
    EXPECT_EQ(kept.rect().y, 2200 - ScrollArea::kWheelStep);
    for (int i = 0; i < 4 && !(FocusNavigation::Focused() && FocusNavigation::Focused()->name() == "keptButton"); ++i)
        Key("Tab");
    ASSERT_NE(FocusNavigation::Focused(), nullptr);
    EXPECT_EQ(FocusNavigation::Focused()->name(), "keptButton") << "after the page's own controls";
    const Rect button = kept.FindChild("keptButton")->WorldRect();
    EXPECT_LE(button.y + button.h, 960) << "brought into view";
    Key("Return");
    EXPECT_EQ(clicked, "keptButton ");
    SceneManager::Destroy(area->gameObject());
    SceneManager::EndOfFrame();
    EXPECT_EQ(kept.rect().y, 490);
}

} // namespace
