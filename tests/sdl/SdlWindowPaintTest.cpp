// What the window shows when only the changed parts of a frame are painted
// again: exactly what a frame painted whole shows. Drawn on SDL's offscreen
// video driver and read back from the window's own surface.
#include <SDL_image.h>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include "SdlTestSupport.h"
#include "engine/Resources.h"
#include "engine/sdl/SdlPlatform.h"

namespace engine::test {
namespace {

const Color kInk = Color::Hex(0x2B2D42);
const Color kBlue = Color::Hex(0x2F6FDE);
const Color kOrange = Color::Hex(0xF28C28);
const Color kWhite = Color::Hex(0xFFFFFF);
constexpr Uint32 kScribble = 0xFFFF00FF;

struct Shot {
    int w = 0, h = 0;
    std::vector<Uint32> px;
    Uint32 At(int x, int y) const { return px[size_t(y) * size_t(w) + size_t(x)]; }
};

// Pixels that differ, and where the first one is, for the failure message.
struct Difference {
    int count = 0;
    int x = -1, y = -1;
};

Difference Compare(const Shot& a, const Shot& b) {
    Difference d;
    if (a.w != b.w || a.h != b.h) return {a.w * a.h + 1, -1, -1};
    for (int y = 0; y < a.h; ++y)
        for (int x = 0; x < a.w; ++x)
            if (a.At(x, y) != b.At(x, y) && d.count++ == 0) d.x = x, d.y = y;
    return d;
}

// What a menu-like screen holds: a backdrop, a shadowed panel with a picture, rounded
// buttons with text, a stroked box, a clipped list and a far half turned upside down.
struct Scene {
    std::string timer = "59sec";
    float buttonX = 40;
    bool withBadge = false;
    bool redOverBlue = true; // which of two overlapping translucent marks is on top
    float clipHeight = 60;
    Color patch = kBlue; // a small mark over part of a scaled picture
    std::string turned = "Ready";
    // A drifting prop, drawn over the backdrop and under the panel: left of the panel it shows in part.
    Vec2 prop{20, 190};
    bool dialog = false; // a dialog over everything, the screen dimmed around it

    void Draw(Canvas& c) const {
        c.FillRect({0, 0, 540, 960}, Color::Hex(0xFFF4E0), 0);
        c.DrawImage("Images/Chest", {prop.x, prop.y, 60, 60}, Color::Hex(0xFFFFFF, 120), false);
        c.FillRect({50, 124, 440, 300}, Color::Hex(0x000000, 0x38), 18);
        c.FillRect({50, 120, 440, 300}, kWhite, 18);
        c.DrawImage("Images/Chest", {85, 140, 140, 140}, kWhite, false);
        // A picture of other proportions than its file: drawn by a scaled copy.
        c.DrawImage("Images/Stripes", {250, 140, 213, 97}, kWhite, false);
        c.FillRect({300, 180, 37, 23}, patch, 4);
        c.FillRect({70, 300, 170, 40}, Color::Hex(0x17A589), 20);
        c.DrawText(timer, {113.5f, 305, 83, 30}, {24, true}, kWhite, false);
        c.FillRect({buttonX, 450, 440, 100}, kBlue, 18);
        c.DrawText("Single Player", {buttonX + 96, 465, 200, 40}, {32, true}, kWhite, false);
        if (withBadge) c.FillRect({buttonX + 400, 440, 30, 30}, Color::Hex(0xD9487D), 15);
        c.StrokeRect({220, 600, 254, 56}, Color::Hex(0x9AA0B4), 14, 2);
        c.DrawText("English", {236, 614, 86, 28}, {24, false}, kInk, false);
        Color red = Color::Hex(0xE03030, 0xA0), blue = Color::Hex(0x3060E0, 0xA0);
        c.FillRect({60, 600, 80, 60}, redOverBlue ? blue : red, 10);
        c.FillRect({90, 620, 80, 60}, redOverBlue ? red : blue, 10);
        c.PushClip({50, 700, 440, clipHeight});
        for (int i = 0; i < 4; ++i)
            c.DrawText("Row " + std::to_string(i), {60, 700 + 30.f * i, 100, 28}, {22, false}, kInk, false);
        c.PopClip();
        c.DrawText(turned, {50, 880, 440, 40}, {30, true}, kOrange, true);
        if (!dialog) return;
        c.FillRect({0, 0, 540, 960}, Color::Hex(0x000000, 0x8C), 0);
        c.FillRect({60, 300, 420, 300}, kWhite, 24);
        c.DrawText("Ann Win", {100, 340, 300, 40}, {32, true}, kInk, false);
    }
};

class SdlWindowPaintTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("KALOVA_RENDERER", "software", 1);
        Resources::SetRoot(dir.path());
        dir.Write("Images/Chest.svg",
                  "<svg xmlns='http://www.w3.org/2000/svg' width='64' height='64' viewBox='0 0 64 64'>"
                  "<rect x='6' y='16' width='52' height='40' rx='6' fill='#a0522d'/>"
                  "<circle cx='32' cy='36' r='7' fill='#ffd700'/></svg>");
        WriteStripes(dir.File("Images/Stripes.png"));
        std::string error;
        platform = CreateSdlPlatform(SdlOptions{}, error);
        ASSERT_TRUE(platform) << error;
        for (Uint32 id = 1; id < 64 && !window; ++id) window = SDL_GetWindowFromID(id);
        ASSERT_TRUE(window);
        platform->PumpEvents(0); // what the new window reported about itself
    }
    void TearDown() override { unsetenv("KALOVA_RENDERER"); }

    // A small picture of sharp stripes, so that every way of scaling it shows.
    static void WriteStripes(const std::string& file) {
        std::filesystem::create_directories(std::filesystem::path(file).parent_path());
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 9, 5, 32, SDL_PIXELFORMAT_ARGB8888);
        for (int y = 0; y < s->h; ++y)
            for (int x = 0; x < s->w; ++x)
                reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch)[x] =
                    (x + y) % 2 ? 0xFF20C040u : 0x80E0E020u;
        ASSERT_EQ(IMG_SavePNG(s, file.c_str()), 0);
        SDL_FreeSurface(s);
    }

    void Show(const Scene& scene) {
        scene.Draw(platform->BeginFrame());
        platform->EndFrame();
    }
    // What the window shows now.
    Shot Shown() const {
        SDL_Surface* s = SDL_GetWindowSurface(window);
        Shot shot;
        if (!s || s->format->BytesPerPixel != 4) return shot;
        shot.w = s->w, shot.h = s->h;
        for (int y = 0; y < s->h; ++y) {
            auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
            shot.px.insert(shot.px.end(), row, row + s->w);
        }
        return shot;
    }
    // Marks pixels of the window behind the painter's back: they stay only where nothing is painted.
    void Scribble(const SDL_Rect& r) const {
        SDL_Surface* s = SDL_GetWindowSurface(window);
        SDL_Rect painterClip; // left on the surface by the painter's last drawing
        SDL_GetClipRect(s, &painterClip);
        SDL_SetClipRect(s, nullptr);
        SDL_FillRect(s, &r, kScribble);
        SDL_SetClipRect(s, &painterClip);
    }
    // The window was uncovered: the next frame is painted whole.
    void Expose() {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = SDL_WINDOWEVENT_EXPOSED;
        e.window.windowID = SDL_GetWindowID(window);
        SDL_PushEvent(&e);
        platform->PumpEvents(0);
    }
    Shot PaintedWhole(const Scene& scene) {
        Expose();
        Show(scene);
        return Shown();
    }

    ScratchDir dir;
    std::unique_ptr<Platform> platform;
    SDL_Window* window = nullptr;
};

struct Change {
    const char* name;
    void (*apply)(Scene&);
};

class SdlWindowChangeTest : public SdlWindowPaintTest, public ::testing::WithParamInterface<Change> {};

TEST_P(SdlWindowChangeTest, PaintingOnlyTheChangeShowsWhatPaintingAllShows) {
    Scene before, after;
    GetParam().apply(after);
    // Shown twice, as a screen that stands still is: the change is then placed from the frame before it.
    Show(before);
    Show(before);
    Shot old = Shown();
    ASSERT_GT(old.w, 0);
    Show(after);
    Shot partial = Shown();
    Shot whole = PaintedWhole(after);
    EXPECT_GT(Compare(old, whole).count, 0) << "the change is not visible at all";
    Difference d = Compare(partial, whole);
    EXPECT_EQ(d.count, 0) << "first different pixel at " << d.x << "," << d.y;
}

// At the logical size the window's pixels are the screenshot's, which paints every call
// plainly, one after the other: no shortcut of the window's painting shows.
TEST_P(SdlWindowChangeTest, AtTheLogicalSizeTheWindowShowsTheScreenshot) {
    SDL_SetWindowSize(window, 540, 960);
    platform->PumpEvents(0);
    Scene before, after;
    GetParam().apply(after);
    Show(before);
    Show(before);
    Show(after);
    Shot shown = Shown();
    ASSERT_EQ(shown.w, 540);
    ASSERT_EQ(shown.h, 960);
    ASSERT_TRUE(platform->SaveScreenshot(dir.File("frame.png")));
    Picture screenshot(dir.File("frame.png"));
    ASSERT_TRUE(screenshot.ok());
    int differ = 0, firstX = -1, firstY = -1;
    for (int y = 0; y < shown.h; ++y)
        for (int x = 0; x < shown.w; ++x) {
            Color c = screenshot.At(x, y);
            Uint32 rgb = Uint32(c.r) << 16 | Uint32(c.g) << 8 | c.b;
            if ((shown.At(x, y) & 0xFFFFFF) != rgb && differ++ == 0) firstX = x, firstY = y;
        }
    EXPECT_EQ(differ, 0) << "first different pixel at " << firstX << "," << firstY;
}

INSTANTIATE_TEST_SUITE_P(Changes, SdlWindowChangeTest,
                         ::testing::Values(Change{"TextChanges", [](Scene& s) { s.timer = "58sec"; }},
                                           Change{"TextGrows", [](Scene& s) { s.timer = "1h 59min"; }},
                                           Change{"ButtonMoves", [](Scene& s) { s.buttonX = 47; }},
                                           Change{"CallAppears", [](Scene& s) { s.withBadge = true; }},
                                           Change{"OverlapSwapsOrder", [](Scene& s) { s.redOverBlue = false; }},
                                           Change{"ClipShrinks", [](Scene& s) { s.clipHeight = 35; }},
                                           Change{"MarkOverScaledPictureChanges", [](Scene& s) { s.patch = kOrange; }},
                                           Change{"TurnedTextChanges", [](Scene& s) { s.turned = "Go!"; }},
                                           Change{"PropMovesHalfBehindAPanel", [](Scene& s) { s.prop = {27, 182}; }},
                                           Change{"PropMovesOutFromBehindAPanel",
                                                  [](Scene& s) { s.prop = {300, 380}; }},
                                           Change{"DialogOpens", [](Scene& s) { s.dialog = true; }},
                                           Change{"DialogOpensOverAChange",
                                                  [](Scene& s) {
                                                      s.dialog = true;
                                                      s.timer = "1h 59min";
                                                  }},
                                           Change{"EverythingChanges",
                                                  [](Scene& s) {
                                                      s.timer = "open";
                                                      s.buttonX = 30;
                                                      s.withBadge = true;
                                                      s.redOverBlue = false;
                                                      s.clipHeight = 120;
                                                      s.patch = kWhite;
                                                      s.turned = "";
                                                  }}),
                         [](const ::testing::TestParamInfo<Change>& info) { return std::string(info.param.name); });

TEST_F(SdlWindowPaintTest, AnUnchangedFramePaintsNothingAndAChangeOnlyItsOwnPixels) {
    Scene scene;
    Show(scene);
    Shot shown = Shown();
    ASSERT_GT(shown.w, 0);
    SDL_Rect nearTop{2, 2, 6, 6}, nearBottom{2, shown.h - 8, 6, 6};
    Scribble(nearTop);
    Scribble(nearBottom);
    Show(scene);
    EXPECT_EQ(Shown().At(4, 4), kScribble);
    EXPECT_EQ(Shown().At(4, shown.h - 4), kScribble);

    // The timer's text sits far from both marks: they stay, and the timer shows its new text.
    scene.timer = "58sec";
    Show(scene);
    Shot partial = Shown();
    EXPECT_EQ(partial.At(4, 4), kScribble);
    EXPECT_EQ(partial.At(4, shown.h - 4), kScribble);
    Shot whole = PaintedWhole(scene);
    EXPECT_NE(whole.At(4, 4), kScribble);
    Difference d = Compare(partial, whole);
    EXPECT_EQ(d.count, 2 * 36) << "first different pixel at " << d.x << "," << d.y; // the marks alone
    EXPECT_GT(Compare(shown, whole).count, 0);
}

// Behind an opaque panel a moving prop changes no pixel, so nothing there is painted again.
TEST_F(SdlWindowPaintTest, APropMovingBehindAnOpaquePanelPaintsOnlyWhatShowsOfIt) {
    SDL_SetWindowSize(window, 540, 960);
    platform->PumpEvents(0);
    Scene scene;
    scene.prop = {300, 300}; // wholly behind the white panel (50-490 by 120-420, corners 18)
    Show(scene);
    SDL_Rect onPanel{310, 310, 20, 20}, besidePanel{10, 300, 20, 20};
    Scribble(onPanel);
    Scribble(besidePanel);
    scene.prop = {310, 320};
    Show(scene);
    EXPECT_EQ(Shown().At(320, 320), kScribble) << "the panel was painted again over a prop it hides";

    // Out past the panel's left edge it shows there, and only the shown part is painted.
    scene.prop = {5, 290};
    Show(scene);
    Shot partial = Shown();
    EXPECT_NE(partial.At(20, 310), kScribble) << "the prop's visible part was not painted";
    EXPECT_EQ(partial.At(320, 320), kScribble);
    Difference d = Compare(partial, PaintedWhole(scene));
    EXPECT_EQ(d.count, 20 * 20) << "first different pixel at " << d.x << "," << d.y; // the mark on the panel alone
}

// A dialog opening over the screen is painted over what the window shows: beneath it only what
// changed is painted again. A mark left beneath shows through the dimmed screen, and nowhere else
// does the window differ from a whole painting; once the dialog closes, the mark is painted away.
TEST_F(SdlWindowPaintTest, ADialogOpeningIsPaintedOverWhatTheWindowShows) {
    Scene scene;
    Show(scene);
    Shot shown = Shown();
    ASSERT_GT(shown.w, 0);
    Scribble({2, 2, 6, 6});
    scene.dialog = true;
    scene.timer = "58sec";
    Show(scene);
    Shot partial = Shown();
    EXPECT_NE(partial.At(4, 4), kScribble) << "the dimming went over the mark";
    Shot whole = PaintedWhole(scene);
    Difference d = Compare(partial, whole);
    EXPECT_EQ(d.count, 36) << "first different pixel at " << d.x << "," << d.y; // the mark alone
    EXPECT_EQ(d.x, 2);
    EXPECT_EQ(d.y, 2);

    Show(scene);
    Scribble({2, 2, 6, 6});
    scene.dialog = false;
    Show(scene);
    partial = Shown();
    EXPECT_EQ(Compare(partial, PaintedWhole(scene)).count, 0);
}

// A translucent fill, a small mark or the dimming of the whole window, lets what lies beneath it show
// by its alpha, within two levels of the exact blend.
TEST_F(SdlWindowPaintTest, ATranslucentFillShowsWhatLiesBeneathByItsAlpha) {
    SDL_SetWindowSize(window, 540, 960);
    platform->PumpEvents(0);
    const Color backdrop = Color::Hex(0xFFF4E0);
    auto over = [](Color top, Color under) {
        auto mix = [&](int t, int u) { return (t * top.a + u * (255 - top.a) + 127) / 255; };
        return Uint32(mix(top.r, under.r)) << 16 | Uint32(mix(top.g, under.g)) << 8 | Uint32(mix(top.b, under.b));
    };
    auto near = [](Uint32 a, Uint32 b) {
        for (int shift = 0; shift < 24; shift += 8)
            if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > 2) return false;
        return true;
    };
    Scene scene;
    Show(scene);
    const Uint32 blueMark = over(Color::Hex(0x3060E0, 0xA0), backdrop);
    EXPECT_PRED2(near, Shown().At(100, 610) & 0xFFFFFF, blueMark);
    scene.dialog = true;
    Show(scene);
    EXPECT_PRED2(near, Shown().At(4, 4) & 0xFFFFFF, over(Color::Hex(0x000000, 0x8C), backdrop));
    EXPECT_PRED2(near, Shown().At(100, 610) & 0xFFFFFF, over(Color::Hex(0x000000, 0x8C), Color::Hex(blueMark)));
}

TEST_F(SdlWindowPaintTest, AResizedWindowIsPaintedWholeAtItsNewSize) {
    Scene scene;
    Show(scene);
    SDL_SetWindowSize(window, 270, 600); // taller than the frame: bars above and below
    platform->PumpEvents(0);
    Show(scene);
    Shot resized = Shown();
    ASSERT_EQ(resized.w, 270);
    ASSERT_EQ(resized.h, 600);
    EXPECT_EQ(resized.At(135, 5) & 0xFFFFFF, 0x0B0E14u); // a bar
    EXPECT_EQ(Compare(resized, PaintedWhole(scene)).count, 0);
    scene.timer = "3sec";
    Show(scene);
    Shot partial = Shown();
    EXPECT_EQ(Compare(partial, PaintedWhole(scene)).count, 0);
}

} // namespace
} // namespace engine::test
