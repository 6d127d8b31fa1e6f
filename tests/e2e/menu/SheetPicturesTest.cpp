// The pictures of the service sheets as drawn: a white picture on a coloured
// plate, never white on the sheet's white card.
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <string>
#include "tests/e2e/GameProcess.h"

using kalova::testing::GameProcess;
using kalova::testing::TempPrefs;

namespace {

struct Rgb {
    int r, g, b;
    bool Whitish() const { return r > 225 && g > 225 && b > 225; }
};

Rgb At(SDL_Surface* s, int x, int y) {
    Uint8 r, g, b;
    SDL_GetRGB(static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x], s->format, &r, &g, &b);
    return {r, g, b};
}

TEST(SheetPictures, TheTrophyAndTheStarStandOnAPlateOfTheirOwn) {
    TempPrefs prefs;
    GameProcess game({"--headless", "--prefs", prefs.path, "--seed", "1", "--now", "2026-12-23 10:00:00"});
    for (const char* sheet : {"Leaderboard", "Achievements"}) {
        SCOPED_TRACE(sheet);
        game.Ok(std::string("tap button") + sheet);
        std::string shot = prefs.folder + "/" + sheet + ".png";
        game.Ok("screenshot " + shot);
        game.Ok(std::string("tap buttonClose") + sheet);
        SDL_Surface* loaded = IMG_Load(shot.c_str());
        ASSERT_TRUE(loaded) << IMG_GetError();
        SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(loaded);
        ASSERT_TRUE(s);
        ASSERT_EQ(s->w, 540);
        // The sheet's card spans 30…510 from y 80; its picture's plate is at 24, 22 in it, 52 across.
        const int left = 30 + 24, top = 80 + 22, side = 52;
        EXPECT_TRUE(At(s, 30 + 240, 80 + 400).Whitish()) << "the card is white";
        EXPECT_FALSE(At(s, left + 4, top + side / 2).Whitish()) << "the plate is coloured";
        int white = 0;
        for (int y = top + 14; y < top + side - 14; ++y)
            for (int x = left + 14; x < left + side - 14; ++x) white += At(s, x, y).Whitish();
        EXPECT_GT(white, 40) << "the white picture shows on the plate";
        SDL_FreeSurface(s);
    }
}

} // namespace
