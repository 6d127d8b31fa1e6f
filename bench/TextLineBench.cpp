// The cost of drawing a new line of text the way the game does (split into
// runs by direction, script and face, each shaped by SDL_ttf's HarfBuzz, put
// together on one surface) against the floor: SDL_ttf drawing the same string
// in one call with DejaVu Sans (which shows empty boxes for what DejaVu lacks).
// Both sides take turns, round after round, on the same strings and size, so
// the ratio holds whatever the machine is doing; a text is drawn once and then
// kept as a texture, so this is paid per new text only.
//   text_line_bench [ROUNDS]
#include <SDL.h>
#include <SDL_ttf.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>
#include "engine/sdl/SdlFonts.h"
#include "engine/sdl/SdlTextLine.h"

namespace {

using Clock = std::chrono::steady_clock;

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;
    std::string error;
    auto fonts = engine::SdlFonts::Open(error);
    if (!fonts) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    const SDL_Color ink{34, 34, 34, 255};
    struct Line {
        const char* what;
        std::string text;
    };
    const std::vector<Line> lines = {
        {"a Latin menu line", "Single Player (Train & Challenge)"},
        {"a ranking row with an Arabic name", "1) \u2068\u0645\u062D\u0645\u062F \u0639\u0644\u064A\u2069 [5]"},
        {"a name with emoji and Chinese", "Mia \U0001F600 \u674E\u5C0F\u9F99"},
    };
    for (const Line& line : lines) {
        std::vector<double> game, floor;
        for (int r = 0; r < rounds; ++r) {
            // One size, as a screen's labels have: the glyphs are warm for both sides, and
            // what differs is the work around them. The side that goes first alternates.
            const int size = 26;
            auto timeGame = [&] {
                auto t0 = Clock::now();
                SDL_FreeSurface(engine::RenderLine(*fonts, line.text, false, size, ink));
                game.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
            };
            auto timeFloor = [&] {
                TTF_Font* font = fonts->Get(false, size);
                auto t0 = Clock::now();
                SDL_FreeSurface(TTF_RenderUTF8_Blended(font, line.text.c_str(), ink));
                floor.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
            };
            if (r % 2) {
                timeGame();
                timeFloor();
            } else {
                timeFloor();
                timeGame();
            }
        }
        double g = Median(game), f = Median(floor);
        std::printf("%s: game %.1f us, floor %.1f us, %.2fx (median of %d rounds)\n", line.what, g, f,
                    f > 0 ? g / f : 0, rounds);
    }
    return 0;
}
