// The keyboard's focus ring: reading order, only what a tap could reach,
// Return and Space press, the pointer hides it, a stale control is never followed.
#include "engine/FocusNavigation.h"
#include <gtest/gtest.h>
#include "engine/Button.h"
#include "engine/Dropdown.h"
#include "engine/Image.h"
#include "engine/Input.h"
#include "engine/SceneManager.h"
#include "engine/Toggle.h"

using namespace engine;

namespace {

// Gives each test an empty scene with a 540 by 960 root to hang controls on, and a log of presses
// in `clicked`. The tests drive the ring through Input alone and read it back by object name.
class FocusNavigationTest : public ::testing::Test {
protected:
    void SetUp() override {
        SceneManager::SetBuildList({{"Empty", [] {}}});
        SceneManager::LoadSceneNow("Empty");
        root = &SceneManager::CreateObject("root");
        root->SetRect({0, 0, 540, 960});
    }
    // Input is reset as well as the scene because it is static: a key or pointer left down would
    // carry over into the next test.
    void TearDown() override {
        Input::Reset();
        SceneManager::Shutdown();
    }
    // The listener appends the name and a space, so `clicked` tells which buttons were pressed, in
    // what order and how often: "first second " is one press of each.
    Button& MakeButton(GameObject& parent, const std::string& name, Rect r) {
        GameObject& o = parent.AddChild(name);
        o.SetRect(r);
        o.AddComponent<Image>();
        auto& b = o.AddComponent<Button>();
        b.AddListener([this, name] { clicked += name + " "; });
        return b;
    }
    // One whole keystroke within a single frame. EndFrame closes that frame, so the next call
    // counts as a new press.
    static void Key(const std::string& key) {
        Input::KeyDown(key);
        Input::KeyUp(key);
        Input::EndFrame();
    }
    static std::string Focused() {
        GameObject* o = FocusNavigation::Focused();
        return o ? o->name() : "";
    }
    GameObject* root = nullptr;
    std::string clicked;
};

TEST_F(FocusNavigationTest, TabAndArrowsWalkRowsTopToBottomEachLeftToRight) {
    // Made out of order; a row's controls differ a little in height and top.
    MakeButton(*root, "bottom", {20, 800, 500, 80});
    // Its top, 100, lies above the 110 of "left", so sorting by top alone would put it first. The
    // two overlap in height (100 to 200 and 110 to 190) and count as one row, read from the left.
    MakeButton(*root, "right", {300, 100, 200, 100});
    MakeButton(*root, "left", {20, 110, 200, 80});
    MakeButton(*root, "middle", {20, 400, 500, 80});
    EXPECT_EQ(Focused(), ""); // no ring until the keyboard is used
    // The order is left, right, middle, bottom, and it wraps both ways: Tab on "bottom" returns to
    // "left", and Up from there goes back to "bottom".
    const std::vector<std::pair<const char*, const char*>> steps{
        {"Tab", "left"}, {"Tab", "right"}, {"Down", "middle"}, {"Right", "bottom"},
        {"Tab", "left"}, {"Up", "bottom"}, {"Left", "middle"}};
    for (const auto& [key, expected] : steps) {
        Key(key);
        EXPECT_EQ(Focused(), expected) << "after " << key;
    }
    // The walk ended on "middle", so one step back is "right". Shift is tried both as a held key
    // and as part of the key's name.
    Input::KeyDown("Left Shift");
    Key("Tab");
    Input::KeyUp("Left Shift");
    EXPECT_EQ(Focused(), "right") << "Shift+Tab goes back";
    Key("Shift+Tab");
    EXPECT_EQ(Focused(), "left");
}

TEST_F(FocusNavigationTest, ReturnAndSpacePressOnlyWhileTheRingShowsAndThePointerHidesIt) {
    MakeButton(*root, "first", {20, 100, 500, 80});
    MakeButton(*root, "second", {20, 300, 500, 80});
    Key("Return");
    EXPECT_EQ(clicked, "") << "no ring, no press: Return is the screen's";
    Key("Tab");
    Key("Return");
    Key("Tab");
    Key("Space");
    EXPECT_EQ(clicked, "first second ");
    EXPECT_EQ(Focused(), "second") << "a press keeps the ring";
    // The point (5,5) lies outside both buttons, so the pointer hides the ring without adding a
    // press to the log.
    Input::PointerDown(0, {5, 5});
    Input::PointerUp(0, {5, 5});
    EXPECT_EQ(Focused(), "");
    Key("Return");
    EXPECT_EQ(clicked, "first second ");
    // With two buttons, a Tab that also moved on would wrap to "first".
    Key("Tab");
    EXPECT_EQ(Focused(), "second") << "the ring comes back where it was";
    // Typed digits put the ring away, so Return is the screen's again (it gives a typed answer).
    Key("Left Shift");
    Key("Escape"); // going back is no typing
    EXPECT_EQ(Focused(), "second");
    Key("7");
    EXPECT_EQ(Focused(), "");
    Key("Return");
    EXPECT_EQ(clicked, "first second ");
}

TEST_F(FocusNavigationTest, ADialogKeepsTheRingAndHiddenOrDisabledControlsAreSkipped) {
    MakeButton(*root, "beneath", {20, 100, 500, 80});
    MakeButton(*root, "disabled", {20, 200, 500, 80}).SetInteractable(false);
    GameObject& hidden = root->AddChild("hidden");
    MakeButton(hidden, "inHidden", {20, 300, 500, 80});
    hidden.SetActive(false);
    // Has the root's own rect and is added after "beneath", so it covers that button and a tap
    // there would meet the panel.
    GameObject& panel = root->AddChild("panelDialog");
    panel.SetRect({0, 0, 540, 960});
    panel.AddComponent<Image>(Color{0, 0, 0, 100});
    // Made before "dialogYes" but placed to its right (280 against 40), so the expected order
    // comes from position, not from creation.
    MakeButton(panel, "dialogNo", {280, 500, 200, 80});
    MakeButton(panel, "dialogYes", {40, 500, 200, 80});
    GameObject& toggle = panel.AddChild("toggleOption");
    toggle.SetRect({200, 650, 100, 50});
    auto& option = toggle.AddComponent<Toggle>();
    std::vector<std::string> seen;
    for (int i = 0; i < 3; ++i) {
        Key("Tab");
        seen.push_back(Focused());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"dialogYes", "dialogNo", "toggleOption"}));
    // The third Tab left the ring on the toggle, so Return flips it on. A second press reaching it
    // after the panel is hidden would flip it off again, which the later isOn check would show.
    Key("Return");
    EXPECT_TRUE(option.isOn());
    panel.SetActive(false);
    EXPECT_EQ(Focused(), ""); // hidden: no ring rests on it, and nothing is pressed
    Key("Return");
    EXPECT_FALSE(panel.activeSelf());
    EXPECT_TRUE(option.isOn());
    Key("Tab");
    EXPECT_EQ(Focused(), "beneath");
}

// Items are counted from 0: Tab enters the open list at "Item 0", Down moves to the second option,
// and Return picks it, which closes the list and leaves the value at 1.
TEST_F(FocusNavigationTest, ADropdownOpensAndItsListTakesTheRing) {
    GameObject& o = root->AddChild("dropdownLanguage");
    o.SetRect({20, 100, 300, 60});
    auto& dropdown = o.AddComponent<Dropdown>();
    dropdown.AddOptions({"English", "Bahasa Indonesia"});
    Key("Tab");
    Key("Return");
    ASSERT_TRUE(dropdown.isOpen());
    Key("Tab");
    EXPECT_EQ(Focused(), "Item 0");
    Key("Down");
    Key("Return");
    EXPECT_FALSE(dropdown.isOpen());
    EXPECT_EQ(dropdown.value(), 1);
}

TEST_F(FocusNavigationTest, AControlThatWentAwayIsNeverFollowed) {
    GameObject& gone = root->AddChild("gone");
    gone.SetRect({20, 100, 500, 80});
    gone.AddComponent<Button>();
    Key("Tab");
    ASSERT_EQ(Focused(), "gone");
    SceneManager::Destroy(gone);
    SceneManager::EndOfFrame();
    // Asked directly, since the helper would read the name of whatever pointer it got, even a
    // stale one.
    EXPECT_EQ(FocusNavigation::Focused(), nullptr);
    Key("Return"); // nothing to press, and nothing freed is touched
    MakeButton(*root, "next", {20, 300, 500, 80});
    Key("Tab");
    EXPECT_EQ(Focused(), "next");
}

} // namespace
