// What the SDL canvas puts on screen, drawn headless and read back from the
// screenshot: shapes, pictures, text and clipping.
#include <SDL_image.h>
#include <filesystem>
#include <gtest/gtest.h>
#include "SdlTestSupport.h"
#include "engine/Resources.h"
#include "engine/sdl/SdlImages.h"

namespace engine::test {
namespace {

const Color kRed = Color::Hex(0xE03030);
const Color kWhite = Color::Hex(0xFFFFFF);

class SdlCanvasTest : public ::testing::Test {
protected:
    // A failed ASSERT_TRUE here keeps GoogleTest from running the test body, so the tests may use
    // the platform without checking it again.
    void SetUp() override {
        platform = HeadlessPlatform();
        ASSERT_TRUE(platform);
        Resources::SetRoot(dir.path());
    }
    Picture Draw(const std::function<void(Canvas&)>& draw) { return Render(*platform, dir, draw); }

    // Members are destroyed in reverse order, so the platform goes before the scratch directory it
    // drew pictures from.
    ScratchDir dir;
    std::unique_ptr<Platform> platform;
};

// Both ends keep a margin of 8, so a nearly pure colour does not pass as a blend: against kRed,
// whose red is 224, a pixel must stay below 216. The two colours must differ by at least 18 in
// red, or nothing lies between them.
bool Between(Color c, Color a, Color b) { // strictly between two colours on the red channel
    return c.r > std::min(a.r, b.r) + 8 && c.r < std::max(a.r, b.r) - 8;
}

TEST_F(SdlCanvasTest, ScreenshotIsTheLogicalFrame) {
    Picture pic = Draw([](Canvas&) {});
    ASSERT_TRUE(pic.ok());
    EXPECT_EQ(pic.width(), 540);
    EXPECT_EQ(pic.height(), 960);
    EXPECT_TRUE(Near(pic.At(270, 480), Background()));
}

TEST_F(SdlCanvasTest, RoundedFillHasSoftCornersAndSolidInside) {
    // The fill covers x 100 to 299 and y 100 to 199, so (299, 199) is the last pixel of the
    // opposite corner, not one outside the rectangle.
    Picture pic = Draw([](Canvas& c) { c.FillRect({100, 100, 200, 100}, kRed, 30); });
    EXPECT_TRUE(Near(pic.At(200, 150), kRed));
    EXPECT_TRUE(Near(pic.At(101, 150), kRed));         // straight left edge
    EXPECT_TRUE(Near(pic.At(200, 100), kRed));         // straight top edge
    EXPECT_TRUE(Near(pic.At(100, 100), Background())); // the corner is cut away
    EXPECT_TRUE(Near(pic.At(299, 199), Background()));
    // Along the corner's diagonal the edge fades from background to colour.
    bool soft = false;
    // An arc of radius 30 meets the diagonal about 30 * (1 - 0.71), or 9 pixels in. Walking as far
    // as the arc's centre is sure to cross it, wherever exactly the soft pixels fall.
    for (int d = 0; d < 30; ++d) soft |= Between(pic.At(100 + d, 100 + d), Background(), kRed);
    EXPECT_TRUE(soft);
}

TEST_F(SdlCanvasTest, TranslucentFillIsEvenAcrossCornersAndBands) {
    // At about half opacity a pixel painted twice would be about 75% red instead of 50%, so any
    // overlap between the pieces of the shape shows up as another colour.
    Color glass = kRed.WithAlpha(128);
    Picture pic = Draw([&](Canvas& c) { c.FillRect({100, 100, 200, 100}, glass, 20); });
    // The centre is the reference for the probes below. The pair at x 119 and 120 straddles the
    // line where the corner of radius 20 ends and the straight top band begins.
    Color middle = pic.At(200, 150);
    EXPECT_FALSE(Near(middle, kRed));
    EXPECT_FALSE(Near(middle, Background()));
    // Inside a corner quarter, in the top band, in the middle band: one colour, no seams.
    for (auto [x, y] : {std::pair{114, 114}, {200, 105}, {105, 150}, {285, 185}, {119, 100}, {120, 100}})
        EXPECT_TRUE(Near(pic.At(x, y), middle, 1)) << x << "," << y;
}

// The stroke lies wholly inside the rectangle: a width of 3 at y 100 paints rows 100 to 102.
struct StrokeCase {
    float radius, width;
};
class SdlStrokeTest : public SdlCanvasTest, public ::testing::WithParamInterface<StrokeCase> {};

TEST_P(SdlStrokeTest, OutlineLeavesTheInsideEmpty) {
    StrokeCase k = GetParam();
    Picture pic = Draw([&](Canvas& c) { c.StrokeRect({100, 100, 200, 100}, kRed, k.radius, k.width); });
    EXPECT_TRUE(Near(pic.At(200, 150), Background()));
    EXPECT_TRUE(Near(pic.At(200, 100), kRed));
    EXPECT_TRUE(Near(pic.At(200, 100 + int(k.width) - 1), kRed));
    // The row at exactly 100 + width is not probed, which leaves one row of tolerance at the inner
    // edge: for width 3, row 102 must be red and row 104 empty.
    EXPECT_TRUE(Near(pic.At(200, 100 + int(k.width) + 1), Background()));
    EXPECT_TRUE(Near(pic.At(100, 150), kRed));
    EXPECT_TRUE(Near(pic.At(299, 150), kRed));
    // With radius 0 the corner pixel belongs to the outline, so only rounded cases expect
    // background there.
    if (k.radius > 0) {
        EXPECT_TRUE(Near(pic.At(100, 100), Background()));
    }
    // Translucent strokes would show overlaps: none of the edges may be drawn twice.
    Color glass = kRed.WithAlpha(100);
    // The last probe sits where a corner piece meets the top edge: x 120 for radius 20. For radius
    // 0 it is (100, 101), where the top and left edges cross and would blend twice if both ran
    // their full length.
    Picture thin = Draw([&](Canvas& c) { c.StrokeRect({100, 100, 200, 100}, glass, k.radius, k.width); });
    Color edge = thin.At(200, 101);
    for (auto [x, y] : {std::pair{100, 150}, {299, 150}, {200, 198}, {100 + int(k.radius), 101}})
        EXPECT_TRUE(Near(thin.At(x, y), edge, 1)) << x << "," << y;
}

// The cases are square corners, a radius larger than the width, and a width larger than the
// radius, where the stroke reaches past the corner's centre and no inner curve is left.
INSTANTIATE_TEST_SUITE_P(Shapes, SdlStrokeTest,
                         ::testing::Values(StrokeCase{0, 3}, StrokeCase{20, 4}, StrokeCase{6, 10}),
                         [](const auto& info) {
                             // GoogleTest needs a unique name of letters, digits or underscores
                             // for each case. The casts drop fractions, so cases that differ only
                             // after the decimal point would clash.
                             return "Radius" + std::to_string(int(info.param.radius)) + "Width" +
                                    std::to_string(int(info.param.width));
                         });

TEST_F(SdlCanvasTest, NestedClipsIntersect) {
    Picture pic = Draw([](Canvas& c) {
        c.PushClip({0, 0, 100, 100});
        c.PushClip({50, 50, 100, 100});
        // The fill spans the whole frame, so only the clips bound it: the overlap is the square
        // from 50 to 99. The probes below take a point in both clips, one in the first only, and
        // two in the second only.
        c.FillRect({0, 0, 540, 960}, kRed, 0);
        c.PopClip();
        c.PopClip();
        c.FillRect({400, 400, 10, 10}, kWhite, 0); // drawn again once the clips are gone
    });
    EXPECT_TRUE(Near(pic.At(75, 75), kRed));
    EXPECT_TRUE(Near(pic.At(25, 25), Background()));
    EXPECT_TRUE(Near(pic.At(120, 75), Background()));
    EXPECT_TRUE(Near(pic.At(75, 120), Background()));
    EXPECT_TRUE(Near(pic.At(405, 405), kWhite));
}

// An empty intersection must not be taken for "no clip": then the fill would reach both probes,
// one inside each rectangle.
TEST_F(SdlCanvasTest, DisjointClipHidesEverything) {
    Picture pic = Draw([](Canvas& c) {
        c.PushClip({0, 0, 100, 100});
        c.PushClip({200, 200, 50, 50});
        c.FillRect({0, 0, 540, 960}, kRed, 0);
        c.PopClip();
        c.PopClip();
    });
    EXPECT_TRUE(Near(pic.At(50, 50), Background()));
    EXPECT_TRUE(Near(pic.At(220, 220), Background()));
}

constexpr const char* kTwoHalvesSvg =
    "<svg xmlns='http://www.w3.org/2000/svg' width='40' height='20' viewBox='0 0 40 20'>"
    "<rect x='0' y='0' width='20' height='20' fill='#0000ff'/>"
    "<rect x='20' y='0' width='20' height='20' fill='#00ff00'/></svg>";

TEST_F(SdlCanvasTest, SvgIsRasterisedSharpAtTheSizeShown) {
    dir.Write("Images/Halves.svg", kTwoHalvesSvg);
    // The natural size is asked for before the picture is drawn, and must come from the file
    // rather than from a size on screen.
    EXPECT_EQ(platform->BeginFrame().ImageSize("Images/Halves"), (Vec2{40, 20}));
    platform->EndFrame();
    // At five times the size the seam at x 20 lands on 100 + 20 * 5 = 200, so column 199 is the
    // last blue one and column 200 the first green one. Scaling up a 40 pixel bitmap with
    // smoothing would mix them.
    Picture pic = Draw([](Canvas& c) { c.DrawImage("Images/Halves", {100, 100, 200, 100}, kWhite, false); });
    EXPECT_TRUE(Near(pic.At(150, 150), Color::Hex(0x0000FF)));
    EXPECT_TRUE(Near(pic.At(250, 150), Color::Hex(0x00FF00)));
    // Five times its natural size and still no blur at the seam between the halves.
    EXPECT_TRUE(Near(pic.At(199, 150), Color::Hex(0x0000FF), 8));
    EXPECT_TRUE(Near(pic.At(200, 150), Color::Hex(0x00FF00), 8));
}

// The size the rasteriser gives an SVG file at its natural size.
Vec2 RasterisedSize(const std::string& file) {
    ImageFile image{file, true, 0, 0};
    SDL_Surface* s = SdlImages::Load(image, 0, 0);
    Vec2 size = s ? Vec2{float(s->w), float(s->h)} : Vec2{0, 0};
    if (s) SDL_FreeSurface(s);
    return size;
}

TEST_F(SdlCanvasTest, SvgNaturalSizeIsTheRasterisersWhateverTheFileSaysItIn) {
    const std::string shape = "<rect x='0' y='0' width='10' height='10' fill='#f00'/></svg>";
    // Each head is completed by the shape, which closes the svg element. They cover plain numbers,
    // a prologue with px units and spaces around "=", a viewBox alone, inches, a fraction, and a
    // percentage placed after stroke-width, where a plain search for "width" would find the wrong
    // attribute.
    const std::vector<std::string> heads = {
        "<svg xmlns='http://www.w3.org/2000/svg' width='40' height='20' viewBox='0 0 40 20'>",
        "<?xml version='1.0'?>\n<!-- art -->\n<svg\n  height=\"48px\"\n  width = \"30\" >",
        "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 33 17'>",
        "<svg xmlns='http://www.w3.org/2000/svg' width='2in' height='1in'>",
        "<svg xmlns='http://www.w3.org/2000/svg' width='12.5' height='20'>",
        "<svg xmlns='http://www.w3.org/2000/svg' stroke-width='3' width='50%' height='20'>",
    };
    for (size_t i = 0; i < heads.size(); ++i) {
        // A name of its own for each head means a size remembered from an earlier one cannot
        // answer for it.
        std::string name = "Images/Art" + std::to_string(i);
        dir.Write(name + ".svg", heads[i] + shape);
        Vec2 size = platform->BeginFrame().ImageSize(name);
        platform->EndFrame();
        EXPECT_EQ(size, RasterisedSize(dir.File(name + ".svg"))) << heads[i];
        EXPECT_GT(size.x, 0) << heads[i];
    }
    // And the game's own art.
    Resources::SetRoot(KALOVA_ASSET_DIR);
    for (const auto& entry : std::filesystem::recursive_directory_iterator(std::string(KALOVA_ASSET_DIR) + "/Images")) {
        if (entry.path().extension() != ".svg") continue;
        // Pictures are named relative to the root and without extension, so Images/A/B.svg under
        // the asset directory is asked for as "Images/A/B".
        std::string path = std::filesystem::relative(entry.path(), KALOVA_ASSET_DIR).replace_extension().string();
        Vec2 size = platform->BeginFrame().ImageSize(path);
        platform->EndFrame();
        EXPECT_EQ(size, RasterisedSize(entry.path().string())) << path;
    }
}

TEST_F(SdlCanvasTest, TurnedImageIsUpsideDownAndTintMultipliesColourAndAlpha) {
    dir.Write("Images/Halves.svg", kTwoHalvesSvg);
    // One picture at one size in three tints in one frame: each copy shows its own.
    Picture pic = Draw([](Canvas& c) {
        // A half turn swaps left and right, so green shows where blue was.
        c.DrawImage("Images/Halves", {100, 100, 200, 100}, kWhite, true);
        // The tint multiplies each channel: blue 255 * 128 / 255 = 128, which is 0x80, while the
        // zero channels stay zero.
        c.DrawImage("Images/Halves", {100, 300, 200, 100}, Color::Hex(0x808080), false);
        c.DrawImage("Images/Halves", {100, 500, 200, 100}, kWhite.WithAlpha(120), false);
    });
    EXPECT_TRUE(Near(pic.At(150, 150), Color::Hex(0x00FF00)));
    EXPECT_TRUE(Near(pic.At(250, 150), Color::Hex(0x0000FF)));
    EXPECT_TRUE(Near(pic.At(150, 350), Color::Hex(0x000080), 3));
    Color bg = Background(), seen = pic.At(150, 550);
    // Ordinary alpha blending at opacity 120 of 255: a channel of 100 under 0 becomes 100 * 135 /
    // 255 = 52, rounded down. The tolerance of 3 absorbs a renderer that rounds otherwise.
    auto mix = [](uint8_t under, uint8_t over) { return uint8_t((under * (255 - 120) + over * 120) / 255); };
    EXPECT_TRUE(Near(seen, Color{mix(bg.r, 0), mix(bg.g, 0), mix(bg.b, 255), 255}, 3))
        << int(seen.r) << "," << int(seen.g) << "," << int(seen.b);
}

TEST_F(SdlCanvasTest, PngImagesLoadAndMissingOnesDrawNothing) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 4, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, 255, 0, 0));
    // IMG_SavePNG does not create directories, so the folder must exist before the save.
    std::filesystem::create_directories(dir.File("Images"));
    ASSERT_EQ(IMG_SavePNG(s, dir.File("Images/Red.png").c_str()), 0);
    SDL_FreeSurface(s);
    Canvas& c = platform->BeginFrame();
    EXPECT_EQ(c.ImageSize("Images/Red"), (Vec2{8, 4}));
    EXPECT_EQ(c.ImageSize("Images/Missing"), (Vec2{0, 0}));
    platform->EndFrame();
    Picture pic = Draw([](Canvas& c) {
        c.DrawImage("Images/Red", {10, 10, 80, 40}, kWhite, false);
        c.DrawImage("Images/Missing", {200, 200, 80, 40}, kWhite, false);
    });
    EXPECT_TRUE(Near(pic.At(50, 30), Color::Hex(0xFF0000)));
    EXPECT_TRUE(Near(pic.At(240, 220), Background()));
}

// The box of a text's ink: bright pixels on the dark background.
SDL_Rect Ink(const Picture& pic, SDL_Rect area) {
    int x0 = area.x + area.w, y0 = area.y + area.h, x1 = area.x - 1, y1 = area.y - 1;
    for (int y = area.y; y < area.y + area.h; ++y)
        for (int x = area.x; x < area.x + area.w; ++x)
            if (pic.At(x, y).r > 128) {
                x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
            }
    return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

TEST_F(SdlCanvasTest, TextIsMeasuredWithTheRealFont) {
    Canvas& c = platform->BeginFrame();
    Vec2 regular = c.MeasureText("Kalova 123", {24, false});
    Vec2 bold = c.MeasureText("Kalova 123", {24, true});
    Vec2 large = c.MeasureText("Kalova 123", {48, false});
    platform->EndFrame();
    EXPECT_GT(regular.x, 100);
    EXPECT_LT(regular.x, 160);
    EXPECT_GT(bold.x, regular.x);
    EXPECT_NEAR(regular.y, 28, 3); // DejaVu's line is about 1.16 em
    // Twice the font size should give twice the width; the 4% leaves room for glyph advances
    // rounded to whole pixels.
    EXPECT_NEAR(large.x, 2 * regular.x, 0.04 * large.x);
    EXPECT_EQ(c.MeasureText("", {24, false}).x, 0);
}

TEST_F(SdlCanvasTest, TextIsAntialiasedInsideItsBoxInItsColour) {
    Vec2 size;
    Picture pic = Draw([&](Canvas& c) {
        // The size is measured inside the drawing callback and captured by reference, so the
        // checks after Draw can use the same box as the text.
        size = c.MeasureText("Kalova", {40, false});
        c.DrawText("Kalova", {50, 50, size.x, size.y}, {40, false}, kRed, false);
    });
    SDL_Rect ink = Ink(pic, {0, 0, 540, 300});
    ASSERT_GT(ink.w, 0);
    // One pixel of slack on every side allows for a soft edge that spills just over the box.
    EXPECT_GE(ink.x, 49);
    EXPECT_GE(ink.y, 49);
    EXPECT_LE(ink.x + ink.w, 50 + int(size.x) + 1);
    EXPECT_LE(ink.y + ink.h, 50 + int(size.y) + 1);
    int solid = 0, soft = 0;
    for (int y = ink.y; y < ink.y + ink.h; ++y)
        for (int x = ink.x; x < ink.x + ink.w; ++x) {
            Color p = pic.At(x, y);
            // Solid pixels show that the strokes reach the full colour, soft ones that their edges
            // are smoothed; blurred text would lack the first and unsmoothed text the second.
            solid += Near(p, kRed, 6);
            soft += Between(p, Background(), kRed);
        }
    EXPECT_GT(solid, 100);
    EXPECT_GT(soft, 20);
}

TEST_F(SdlCanvasTest, TurnedTextIsHalfATurnInsideItsBox) {
    TextStyle style{36, true};
    Vec2 size;
    Picture pic = Draw([&](Canvas& c) {
        size = c.MeasureText("Ky7", style);
        c.DrawText("Ky7", {40, 40, size.x, size.y}, style, kWhite, false);
        c.DrawText("Ky7", {40, 240, size.x, size.y}, style, kWhite, true);
    });
    int w = int(size.x), h = int(size.y), differ = 0, ink = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // The half turn maps (x, y) to (w - 1 - x, h - 1 - y) within the box, so the upright
            // top-left pixel at (40, 40) is compared with the bottom-right one of the copy 200
            // pixels below.
            Color upright = pic.At(40 + x, 40 + y), turned = pic.At(40 + w - 1 - x, 240 + h - 1 - y);
            ink += upright.r > 128;
            differ += !Near(upright, turned, 40);
        }
    EXPECT_GT(ink, 100);
    EXPECT_LT(differ, ink / 20); // the same glyphs, rotated (sub-pixel rounding aside)
}

TEST_F(SdlCanvasTest, TurnedTextInAWiderBoxEndsAtItsBottomRight) {
    TextStyle style{30, false};
    // The box is far larger than the text, so this tells turning the whole box from turning the
    // text in place: the latter would leave the ink at the top left, short of x 300 and y 150.
    Picture pic = Draw([&](Canvas& c) { c.DrawText("Hi", {100, 100, 300, 100}, style, kWhite, true); });
    SDL_Rect ink = Ink(pic, {0, 0, 540, 400});
    ASSERT_GT(ink.w, 0);
    EXPECT_GT(ink.x, 300);
    EXPECT_GT(ink.y, 150);
    EXPECT_LE(ink.x + ink.w, 401);
    EXPECT_LE(ink.y + ink.h, 201);
}

} // namespace
} // namespace engine::test
