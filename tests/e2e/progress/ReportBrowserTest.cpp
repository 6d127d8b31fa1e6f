// The exported report opened in a real browser (headless Chromium): what the
// page shows once the browser has read it, and what it draws.
#include <SDL_image.h>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <unistd.h>
#include "tests/e2e/GameProcess.h"
#include "tests/e2e/progress/RunProgram.h"

namespace kalova::testing {
namespace {

std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class ReportBrowser : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(RunProgram({SAMPLE_PROFILE, prefs.path, "--name", kName, "--now", "2026-12-24 18:00:00"}), 0);
    }
    // Chromium as the report's reader would start it, on a profile folder of its own.
    std::vector<std::string> Browser(const std::string& folder) {
        std::vector<std::string> args{"chromium",
                                      "--headless",
                                      "--disable-gpu",
                                      "--no-first-run",
                                      "--disable-background-networking",
                                      "--disable-component-update",
                                      "--disable-sync",
                                      "--user-data-dir=" + folder};
        if (geteuid() == 0) args.push_back("--no-sandbox"); // Chromium refuses root without it
        return args;
    }
    std::string Export(const std::string& language) {
        const std::string page = prefs.folder + "/report-" + language + ".html";
        EXPECT_EQ(RunProgram({KALOVA_BINARY, "--prefs", prefs.path, "--now", "2026-12-24 19:00:00", "--export-report",
                              page, "--lang", language}),
                  0);
        return page;
    }
    static constexpr const char* kName = "<b>Ana</b> & \"Co\"";
    TempPrefs prefs;
};

TEST_F(ReportBrowser, ThePageReadsAsTextWithEveryNameEscapedInBothLanguages) {
    for (const char* language : {"en", "id"}) {
        SCOPED_TRACE(language);
        const std::string page = Export(language), dom = prefs.folder + "/dom.html";
        std::vector<std::string> args = Browser(prefs.folder + "/chromium-" + language);
        args.insert(args.end(), {"--dump-dom", "file://" + page});
        ASSERT_EQ(RunProgram(args, dom, 90), 0) << "is Debian's chromium installed (scripts/setup.sh)?";
        const std::string shown = ReadFile(dom);
        const bool english = std::string(language) == "en";
        EXPECT_NE(shown.find(english ? "Kalova progress report" : "Laporan kemajuan Kalova"), std::string::npos);
        // The name came through as text: the browser made no element of it.
        EXPECT_NE(shown.find("<span id=\"player\">&lt;b&gt;Ana&lt;/b&gt; &amp; \"Co\"</span>"), std::string::npos)
            << shown.substr(0, 2000);
        EXPECT_NE(shown.find(english ? "two-digit subtraction with borrowing" : "pengurangan puluhan dengan meminjam"),
                  std::string::npos);
        EXPECT_NE(shown.find("<polyline class=\"time-line\""), std::string::npos);
        EXPECT_NE(shown.find("<ol class=\"weakest\" id=\"weakest\"><li>"), std::string::npos);
        EXPECT_NE(shown.find("<table class=\"misses\""), std::string::npos);
        EXPECT_EQ(shown.find("<script"), std::string::npos);
    }
}

// Pixels near a colour, in the browser's picture of the page.
int CountNear(SDL_Surface* picture, SDL_Color colour) {
    int count = 0;
    for (int y = 0; y < picture->h; ++y)
        for (int x = 0; x < picture->w; ++x) {
            const Uint8* p = static_cast<const Uint8*>(picture->pixels) + y * picture->pitch + x * 4;
            count += std::abs(p[0] - colour.r) < 14 && std::abs(p[1] - colour.g) < 14 && std::abs(p[2] - colour.b) < 14;
        }
    return count;
}

TEST_F(ReportBrowser, TheBrowserDrawsTheBarsAndTheTimeLineOfThePlot) {
    const std::string page = Export("en"), shot = prefs.folder + "/report.png";
    std::vector<std::string> args = Browser(prefs.folder + "/chromium-shot");
    args.insert(args.end(), {"--hide-scrollbars", "--window-size=900,700", "--screenshot=" + shot, "file://" + page});
    ASSERT_EQ(RunProgram(args, "/dev/null", 90), 0) << "is Debian's chromium installed (scripts/setup.sh)?";
    SDL_Surface* loaded = IMG_Load(shot.c_str());
    ASSERT_TRUE(loaded) << IMG_GetError();
    SDL_Surface* picture = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_TRUE(picture);
    // The page's cream background, the orange of the median-time line and a
    // bar of a good day (the teal end of the share scale).
    EXPECT_GT(CountNear(picture, {0xFF, 0xF4, 0xE0, 255}), picture->w * picture->h / 10);
    EXPECT_GT(CountNear(picture, {0xF2, 0x8C, 0x28, 255}), 300);
    EXPECT_GT(CountNear(picture, {0x1F, 0xA3, 0x8A, 255}) + CountNear(picture, {0x5C, 0xAE, 0x7A, 255}), 300);
    SDL_FreeSurface(picture);
}

} // namespace
} // namespace kalova::testing
