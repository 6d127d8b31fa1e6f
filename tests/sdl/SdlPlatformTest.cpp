// Starting the SDL platform with and without a display, and the window's
// frame loop, on SDL's offscreen video driver so no real display is needed.
#include "engine/sdl/SdlPlatform.h"
#include <cstdlib>
#include <gtest/gtest.h>
#include "SdlTestSupport.h"
#include "engine/Log.h"
#include "tests/support/SmallDisk.h"

namespace engine::test {
namespace {

// Default options ask for a real window. On failure the result is null and error holds the reason.
std::unique_ptr<Platform> Windowed(std::string& error) {
    SdlOptions options;
    return CreateSdlPlatform(options, error);
}

TEST(SdlPlatform, NoDisplayIsAClearErrorNotACrash) {
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    unsetenv("SDL_VIDEODRIVER"); // SDL would settle for its invisible offscreen driver
    std::string error;
    EXPECT_FALSE(Windowed(error));
    EXPECT_NE(error.find("no display"), std::string::npos) << error;
    // The message has to fit on one line.
    EXPECT_EQ(error.find('\n'), std::string::npos);
}

// fontconfig that knows no font, as on a machine with none installed.
void NoFontsKnownToFontconfig(const ScratchDir& dir) {
    dir.Write("fonts.conf", "<?xml version='1.0'?><fontconfig><cachedir>" + dir.path() + "</cachedir></fontconfig>");
    setenv("FONTCONFIG_FILE", dir.File("fonts.conf").c_str(), 1);
}

TEST(SdlPlatform, NoFontIsAClearError) {
    // The packaged faces are hidden by an empty disk in this test's own mount namespace.
    kalova::testing::SmallDisk noPackagedFaces("/usr/share/fonts/truetype/dejavu", 1);
    if (!noPackagedFaces.Ready()) GTEST_SKIP() << "no mount namespace here";
    ScratchDir dir;
    NoFontsKnownToFontconfig(dir);
    SdlOptions options;
    options.headless = true;
    std::string error;
    EXPECT_FALSE(CreateSdlPlatform(options, error));
    EXPECT_NE(error.find("DejaVu Sans"), std::string::npos) << error;
}

// The packaged faces are taken as they are: the game's text needs no fontconfig.
TEST(SdlPlatform, ThePackagedFacesDrawWithoutFontconfig) {
    ScratchDir dir;
    NoFontsKnownToFontconfig(dir);
    SdlOptions options;
    options.headless = true;
    std::string error;
    auto platform = CreateSdlPlatform(options, error);
    ASSERT_TRUE(platform) << error;
    EXPECT_GT(platform->BeginFrame().MeasureText("Kalova", TextStyle{}).x, 0);
}

class SdlWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        // The sink is set before the platform is created, because the renderer's name is logged
        // while it starts.
        Log::SetSink([this](const std::string& line) { log += line + "\n"; });
        std::string error;
        platform = Windowed(error);
        ASSERT_TRUE(platform) << error;
    }
    void TearDown() override { Log::SetSink(nullptr); }
    std::string log;
    std::unique_ptr<Platform> platform;
};

TEST_F(SdlWindowTest, VirtualDisplayGetsTheSoftwareRenderer) {
    EXPECT_NE(log.find("Renderer: software"), std::string::npos) << log;
}

TEST_F(SdlWindowTest, ScreenshotOfAWindowIsAtTheLogicalSize) {
    ScratchDir dir;
    // The rectangle ends exactly at the frame's far corner, 500 + 40 = 540 and 900 + 60 = 960, so
    // a screenshot at another scale would put it elsewhere.
    Picture pic = Render(*platform, dir, [](Canvas& c) { c.FillRect({500, 900, 40, 60}, Color::Hex(0x30E030), 0); });
    ASSERT_TRUE(pic.ok());
    EXPECT_EQ(pic.width(), 540);
    EXPECT_EQ(pic.height(), 960);
    EXPECT_TRUE(Near(pic.At(520, 930), Color::Hex(0x30E030)));
    EXPECT_TRUE(Near(pic.At(480, 930), Background()));
}

TEST_F(SdlWindowTest, PumpWaitsForEventsAndStopsAtQuit) {
    // Events left waiting here could end the timed call below early and spoil its measurement.
    EXPECT_TRUE(platform->PumpEvents(0)); // what the new window reported about itself
    double before = platform->Seconds();
    EXPECT_TRUE(platform->PumpEvents(0.05));
    // The 0.01 seconds of slack allows for coarse timers.
    EXPECT_GE(platform->Seconds() - before, 0.04); // it slept rather than spun
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    // Only a quit request gives false here; the call that ran out of time above still returned
    // true.
    EXPECT_FALSE(platform->PumpEvents(1));
}

} // namespace
} // namespace engine::test
