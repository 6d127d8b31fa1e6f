// Taps go to the topmost control under the pointer, through turned subtrees too.
#include <gtest/gtest.h>
#include "engine/Button.h"
#include "engine/GameLoop.h"
#include "engine/Image.h"
#include "engine/Input.h"
#include "engine/SceneManager.h"

using namespace engine;

namespace {

// Gives each test a scene with one 540 by 960 root object. Input and SceneManager are static, so
// TearDown clears both to keep pressed pointers and objects from reaching the next test.
class PointerTest : public ::testing::Test {
protected:
    void SetUp() override {
        SceneManager::SetBuildList({{"Empty", [] {}}});
        SceneManager::LoadSceneNow("Empty");
        root = &SceneManager::CreateObject("root");
        root->SetRect({0, 0, 540, 960});
    }
    void TearDown() override {
        Input::Reset();
        SceneManager::Shutdown();
    }
    // The listener keeps a reference to the caller's counter, so the counter must live as long as
    // the button can still be clicked.
    Button& MakeButton(GameObject& parent, const std::string& name, Rect r, int& clicks) {
        GameObject& o = parent.AddChild(name);
        o.SetRect(r);
        o.AddComponent<Image>();
        auto& b = o.AddComponent<Button>();
        b.AddListener([&clicks] { ++clicks; });
        return b;
    }
    // Presses and releases at one point, and returns the object that took the press, whether or
    // not it has a button.
    static GameObject* Tap(Vec2 p, int pointer = 0) {
        GameObject* hit = Input::PointerDown(pointer, p);
        Input::PointerUp(pointer, p);
        return hit;
    }
    GameObject* root = nullptr;
};

TEST_F(PointerTest, AShownPanelCoversTheButtonBeneathIt) {
    int clicks = 0;
    MakeButton(*root, "buttonA", {100, 100, 200, 100}, clicks);
    GameObject& panel = root->AddChild("panelPaused");
    panel.SetRect({0, 0, 540, 960});
    // An Image without a Button is enough to take the tap, even a translucent one. The panel is
    // added after the button, so it lies on top.
    panel.AddComponent<Image>(Color{0, 0, 0, 100});
    EXPECT_EQ(Tap({150, 150})->name(), "panelPaused");
    EXPECT_EQ(clicks, 0);
    panel.SetActive(false);
    EXPECT_EQ(Tap({150, 150})->name(), "buttonA");
    EXPECT_EQ(clicks, 1);
}

TEST_F(PointerTest, AReleaseAwayFromTheButtonDoesNotClickIt) {
    int clicks = 0;
    MakeButton(*root, "buttonA", {100, 100, 200, 100}, clicks);
    Input::PointerDown(0, {150, 150});
    // The button spans x 100 to 300 and y 100 to 200, so this release lies outside it although the
    // press was inside.
    Input::PointerUp(0, {450, 700});
    EXPECT_EQ(clicks, 0);
}

TEST_F(PointerTest, ATurnedHalfMapsTapsThroughTheHalfTurn) {
    // The top half, turned: its child at the local top-left shows at the world bottom-right of the half.
    GameObject& top = root->AddChild("top");
    top.SetRect({0, 0, 540, 480});
    // The half turn sends a child at (x, y) to (540 - x - width, 480 - y - height). So key1_2 at
    // (0, 0), 100 by 80, lands at (440, 400), and key3_2 lands at (0, 0).
    top.SetTurned(true);
    int near = 0, far = 0;
    MakeButton(top, "key1_2", {0, 0, 100, 80}, near);
    MakeButton(top, "key3_2", {440, 400, 100, 80}, far);
    EXPECT_EQ(top.FindChild("key1_2")->WorldRect(), (Rect{440, 400, 100, 80}));
    EXPECT_EQ(Tap({490, 440})->name(), "key1_2");
    EXPECT_EQ(Tap({50, 40})->name(), "key3_2");
    EXPECT_EQ(near, 1);
    EXPECT_EQ(far, 1);
}

TEST_F(PointerTest, TwoPointersDownAtOnceEachReachTheirOwnControl) {
    int bottom = 0, top = 0;
    MakeButton(*root, "buttonA", {0, 600, 200, 100}, bottom);
    MakeButton(*root, "buttonA_2", {300, 100, 200, 100}, top);
    Input::PointerDown(1, {100, 650});
    Input::PointerDown(2, {400, 150});
    // Released in the opposite order from the presses, so a press must be remembered per pointer
    // number. A single remembered press would lose the click of pointer 1.
    Input::PointerUp(2, {400, 150});
    Input::PointerUp(1, {100, 650});
    EXPECT_EQ(bottom, 1);
    EXPECT_EQ(top, 1);
}

} // namespace
