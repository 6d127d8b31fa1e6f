// The answer buttons as drawn under the countdown: plain colour, no number on
// them until the first question is shown.
#include <SDL_image.h>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include "tests/e2e/GameProcess.h"

using kalova::testing::GameProcess;
using kalova::testing::TempPrefs;

namespace {

// Pixels in the middle of a button, where its label is drawn, that stand out
// from the button's own colour near its corner.
int LabelPixels(const std::string& shot, int left, int top, int width, int height) {
    SDL_Surface* loaded = IMG_Load(shot.c_str());
    EXPECT_TRUE(loaded) << IMG_GetError();
    if (!loaded) return -1;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    auto at = [s](int x, int y) {
        Uint8 r, g, b;
        SDL_GetRGB(static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x], s->format, &r, &g, &b);
        return r + g + b;
    };
    const int plain = at(left + 20, top + 20);
    int standing = 0;
    for (int y = top + height / 2 - 30; y < top + height / 2 + 30; ++y)
        for (int x = left + width / 2 - 40; x < left + width / 2 + 40; ++x) standing += std::abs(at(x, y) - plain) > 60;
    SDL_FreeSurface(s);
    return standing;
}

TEST(CountdownLook, TheChoiceButtonsShowNoNumberUntilTheFirstQuestion) {
    TempPrefs prefs;
    GameProcess game({"--headless", "--prefs", prefs.path, "--seed", "4"});
    game.Ok("tap buttonSingle");
    game.Ok("tap buttonModeChoice");
    game.Ok("tap 0");
    game.Ok("advance 1");
    ASSERT_EQ(game.Value("visible panelCountdown"), "true");
    const std::string during = prefs.folder + "/during.png", after = prefs.folder + "/after.png";
    game.Ok("screenshot " + during);
    game.Ok("advance 2.2");
    ASSERT_EQ(game.Value("visible panelCountdown"), "false");
    game.Ok("screenshot " + after);
    // Buttons C and D lie below the countdown's disc: {20, 749, 243, 195} and {277, 749, 243, 195}.
    for (int left : {20, 277}) {
        SCOPED_TRACE(left);
        EXPECT_EQ(LabelPixels(during, left, 749, 243, 195), 0) << "nothing to read under the countdown";
        EXPECT_GT(LabelPixels(after, left, 749, 243, 195), 40) << "the first question's choices are drawn";
    }
}

} // namespace
