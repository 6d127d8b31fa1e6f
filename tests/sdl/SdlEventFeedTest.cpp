// SDL events as the engine's input: key names, the mouse and each finger as
// pointers in the logical frame, whatever the window's size and density.
#include "engine/sdl/SdlEventFeed.h"
#include <cstring>
#include <gtest/gtest.h>
#include "engine/Input.h"
#include "engine/Image.h"
#include "engine/InputField.h"
#include "engine/SceneManager.h"
#include "engine/ScrollArea.h"

namespace engine {
namespace {

TEST(SdlKeyNames, KeysAreNamedAsTheGameAsksForThem) {
    const std::pair<SDL_Keycode, const char*> table[] = {
        {SDLK_ESCAPE, "Escape"},
        {SDLK_AC_BACK, "Escape"},
        {SDLK_RETURN, "Return"},
        {SDLK_KP_ENTER, "Return"},
        {SDLK_BACKSPACE, "Backspace"},
        {SDLK_p, "P"},
        {SDLK_a, "A"},
        {SDLK_0, "0"},
        {SDLK_9, "9"},
        {SDLK_KP_0, "0"},
        {SDLK_KP_5, "5"},
        {SDLK_KP_9, "9"},
        {SDLK_SPACE, "Space"},
        {SDLK_LEFT, "Left"},
        {SDLK_PAGEDOWN, "PageDown"},
        {SDLK_PAGEUP, "PageUp"},
        {SDLK_HOME, "Home"},
        {SDLK_END, "End"},
    };
    for (auto [key, name] : table) EXPECT_EQ(KeyName(key), name) << SDL_GetKeyName(key);
}

// Positions are in window units, not pixels. The default which stands for an ordinary mouse; a
// test passes SDL_TOUCH_MOUSEID for one that SDL makes up from a touch.
SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.which = which;
    e.button.x = x;
    e.button.y = y;
    return e;
}

// SDL gives finger positions as fractions of the window, from 0 to 1, unlike the mouse's window
// units.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// A landscape window of 1000x600 units on a screen of double density.
PointerSpace WideHighDensity() {
    PointerSpace s;
    s.windowWidth = 1000, s.windowHeight = 600;
    s.pixelWidth = 2000, s.pixelHeight = 1200;
    // The layout is fitted to pixels. Height is the tighter limit: 1200 / 960 = 1.25 against 2000
    // / 540 = 3.7. The frame is 675 pixels wide with a bar of 662.5 on either side.
    s.layout = FrameLayout::Fit(s.pixelWidth, s.pixelHeight);
    return s;
}

class SdlEventFeedTest : public ::testing::Test {
protected:
    // Input is shared by the whole process, so it is reset before and after each test to keep
    // pointers and keys from carrying over.
    void SetUp() override { Input::Reset(); }
    void TearDown() override { Input::Reset(); }
    // A pointer that is not down fails the test but does not end it, and (-1, -1) is returned.
    Vec2 Where(int pointer) {
        Vec2 at{-1, -1};
        EXPECT_TRUE(Input::PointerPosition(pointer, at)) << "pointer " << pointer << " is not down";
        return at;
    }
    // The feed remembers which finger has which pointer number, so a test sends all its events
    // through this one.
    SdlEventFeed feed;
    PointerSpace space = WideHighDensity();
};

TEST(FrameLayout, FrameIsCentredBetweenBars) {
    FrameLayout tall = FrameLayout::Fit(1080, 1920);
    EXPECT_FLOAT_EQ(tall.scale, 2);
    EXPECT_EQ(tall.offset, (Vec2{0, 0}));
    FrameLayout wide = FrameLayout::Fit(2000, 1200);
    EXPECT_FLOAT_EQ(wide.scale, 1.25f);
    EXPECT_FLOAT_EQ(wide.offset.x, (2000 - 540 * 1.25f) / 2);
    auto frame = wide.Frame();
    EXPECT_EQ(frame.w, 675);
    EXPECT_EQ(frame.h, 1200);
    EXPECT_GT(FrameLayout::Fit(0, 0).scale, 0); // a minimised window divides by nothing
}

TEST_F(SdlEventFeedTest, MouseLandsInTheLogicalFrame) {
    // The frame's centre is the window's centre; its top-left corner sits after the bar.
    feed.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 500, 300), space);
    Input::DispatchQueued();
    // (500, 300) in window units is pixel (1000, 600). Taking off the bar and dividing by the
    // scale gives (1000 - 662.5) / 1.25 = 270 and 600 / 1.25 = 480.
    EXPECT_EQ(Where(0), (Vec2{270, 480}));
    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    // The left button is marked as held, which makes this movement a drag of the pointer that is
    // already down.
    move.motion.state = SDL_BUTTON_LMASK;
    // Integer division gives 662 and then 331 units, which is pixel 662, half a pixel left of the
    // frame. That maps to x = -0.4, hence the tolerance of 1 below.
    move.motion.x = int((2000 - 675) / 2 / 2);
    move.motion.y = 0;
    feed.Handle(move, space);
    Input::DispatchQueued();
    Vec2 corner = Where(0);
    EXPECT_NEAR(corner.x, 0, 1);
    EXPECT_NEAR(corner.y, 0, 0.01);
    feed.Handle(Mouse(SDL_MOUSEBUTTONUP, 500, 300), space);
    Input::DispatchQueued();
    EXPECT_FALSE(Input::AnyPointerDown());
}

TEST_F(SdlEventFeedTest, EachFingerIsItsOwnPointerAndTouchMouseIsIgnored) {
    feed.Handle(Finger(SDL_FINGERDOWN, 701, 0.5f, 0.25f), space);
    Input::DispatchQueued();
    feed.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 500, 150, SDL_TOUCH_MOUSEID), space); // the same finger, as a mouse
    Input::DispatchQueued();
    feed.Handle(Finger(SDL_FINGERDOWN, 702, 0.5f, 0.75f), space);
    Input::DispatchQueued();
    Vec2 unused;
    // Number 0 belongs to the mouse and fingers count from 1, so nothing at 0 shows that the
    // touch's mouse event was dropped.
    EXPECT_FALSE(Input::PointerPosition(0, unused));
    EXPECT_EQ(Where(1), (Vec2{270, 240}));
    EXPECT_EQ(Where(2), (Vec2{270, 720}));

    // A lifted finger frees its number for the next one.
    feed.Handle(Finger(SDL_FINGERUP, 701, 0.5f, 0.25f), space);
    Input::DispatchQueued();
    EXPECT_FALSE(Input::PointerPosition(1, unused));
    feed.Handle(Finger(SDL_FINGERDOWN, 703, 0.5f, 0.5f), space);
    Input::DispatchQueued();
    // Finger 703 takes the freed number 1, while finger 702 keeps 2 although it is now the older
    // touch.
    EXPECT_EQ(Where(1), (Vec2{270, 480}));
    EXPECT_EQ(Where(2), (Vec2{270, 720}));
    feed.Handle(Finger(SDL_FINGERMOTION, 702, 0.5f, 1.0f), space);
    Input::DispatchQueued();
    EXPECT_EQ(Where(2), (Vec2{270, 960}));
}

TEST_F(SdlEventFeedTest, TheKeypadTypesDigitsWithNumLockOffAndControlMakesChords) {
    struct Case {
        SDL_Scancode scancode;
        SDL_Keycode sym; // what SDL reports with Num Lock off
        Uint16 mod;
        const char* name;
    };
    // The keypad rows can only be named from the scancode, because the key code says Home or
    // Insert. Control alone makes a chord, but Control with Alt does not, since keyboard layouts
    // use that pair to type characters.
    const Case cases[] = {{SDL_SCANCODE_KP_7, SDLK_HOME, 0, "7"},
                          {SDL_SCANCODE_KP_0, SDLK_INSERT, 0, "0"},
                          {SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, 0, "Return"},
                          {SDL_SCANCODE_A, SDLK_a, KMOD_LCTRL, "Ctrl+A"},
                          {SDL_SCANCODE_A, SDLK_a, KMOD_LCTRL | KMOD_LALT, "A"},
                          {SDL_SCANCODE_P, SDLK_p, 0, "P"}};
    for (const Case& c : cases) {
        SDL_Keysym key{};
        key.scancode = c.scancode;
        key.sym = c.sym;
        key.mod = c.mod;
        EXPECT_EQ(KeyName(key), c.name) << c.name;
    }

    // A field being typed in gets the digit as text, once, with Num Lock off or on.
    InputField field;
    Input::SetFocus(&field);
    for (Uint16 numLock : {Uint16(0), Uint16(KMOD_NUM)}) {
        SDL_Event down{};
        down.type = SDL_KEYDOWN;
        down.key.keysym.scancode = SDL_SCANCODE_KP_4;
        // The key code stays 0, so the digit has to come from the scancode.
        down.key.keysym.mod = numLock;
        feed.Handle(down, space);
        if (numLock) { // SDL sends the text itself
            SDL_Event text{};
            text.type = SDL_TEXTINPUT;
            std::strcpy(text.text.text, "4");
            feed.Handle(text, space);
        }
        Input::DispatchQueued();
    }
    // Each pass adds one 4. Typing the digit from the key as well as from SDL's text event would
    // give 444.
    EXPECT_EQ(field.text(), "44");
    // The field is a local variable, so Input must let go of it before it is destroyed.
    Input::SetFocus(nullptr);
}

TEST_F(SdlEventFeedTest, KeysReachInput) {
    SDL_Event down{};
    down.type = SDL_KEYDOWN;
    // No scancode is set here, so the name has to come from the key code.
    down.key.keysym.sym = SDLK_KP_ENTER;
    feed.Handle(down, space);
    Input::DispatchQueued();
    EXPECT_TRUE(Input::GetKeyDown("Return"));
    SDL_Event up = down;
    up.type = SDL_KEYUP;
    feed.Handle(up, space);
    Input::DispatchQueued();
    // GetKeyUp reports the release just dispatched, while GetKey tells whether the key is still
    // held.
    EXPECT_TRUE(Input::GetKeyUp("Return"));
    EXPECT_FALSE(Input::GetKey("Return"));
}

// The wheel scrolls the page under the pointer, in the logical frame, whichever way the system turns it.
TEST_F(SdlEventFeedTest, TheWheelScrollsThePageUnderThePointer) {
    SceneManager::SetBuildList({{"Empty", [] {}}});
    SceneManager::LoadSceneNow("Empty");
    GameObject& window = SceneManager::CreateObject("window");
    window.SetRect({0, 480, 540, 480}); // the frame's lower half
    auto& area = window.AddComponent<ScrollArea>();
    GameObject& page = window.AddChild("page");
    GameObject& foot = page.AddChild("foot");
    foot.SetRect({0, 1980, 540, 10});
    foot.AddComponent<Image>();
    auto wheel = [&](int windowY, float notches, Uint32 direction) {
        SDL_Event e{};
        e.type = SDL_MOUSEWHEEL;
        e.wheel.preciseY = notches;
        e.wheel.y = int(notches);
        e.wheel.direction = direction;
        e.wheel.mouseX = 500;
        e.wheel.mouseY = windowY;
        EXPECT_TRUE(feed.Handle(e, space));
        Input::DispatchQueued();
    };
    wheel(450, -2, SDL_MOUSEWHEEL_NORMAL); // towards the player, over the lower half
    EXPECT_EQ(area.Offset(), 2 * ScrollArea::kWheelStep);
    wheel(450, -1, SDL_MOUSEWHEEL_FLIPPED); // "natural" scrolling reports the finger's way
    EXPECT_EQ(area.Offset(), ScrollArea::kWheelStep);
    wheel(150, -3, SDL_MOUSEWHEEL_NORMAL); // over the upper half: not over the page
    EXPECT_EQ(area.Offset(), ScrollArea::kWheelStep);
    SceneManager::Shutdown();
}

} // namespace
} // namespace engine
