// The floor of the game's start-up: the same window, renderer choice and font
// as the game, one line of text, one presented frame, and nothing of the
// game itself. Prints the time from process start to that frame.
//   menu_floor [--stay SECONDS]   keeps the window open (idle) to measure memory and CPU
#include <SDL.h>
#include <SDL_ttf.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <time.h>
#include <unistd.h>
#include "engine/sdl/FrameLayout.h"
#include "engine/sdl/SdlFonts.h"
#include "engine/sdl/SdlWindow.h"

namespace {

const auto kMainEntered = std::chrono::steady_clock::now();

// Milliseconds since the kernel started this process (in steps of a clock tick,
// usually 10 ms), or a negative value where /proc cannot tell.
double MsSinceProcessStart() {
    std::ifstream in("/proc/self/stat");
    std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    size_t close = stat.rfind(')'); // the command name may hold blanks
    if (close == std::string::npos) return -1;
    std::istringstream fields(stat.substr(close + 2));
    std::string field;
    for (int i = 3; i < 22 && fields >> field; ++i) {}
    unsigned long long startTicks = 0;
    if (!(fields >> startTicks)) return -1;
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    double nowMs = now.tv_sec * 1e3 + now.tv_nsec / 1e6;
    return nowMs - startTicks * 1e3 / double(sysconf(_SC_CLK_TCK));
}

double MsSinceMain() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - kMainEntered).count();
}

} // namespace

int main(int argc, char** argv) {
    double stay = 0;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--stay") == 0 && i + 1 < argc) {
            stay = std::atof(argv[++i]);
        } else {
            std::fprintf(stderr, "usage: %s [--stay SECONDS]\n", argv[0]);
            return 2;
        }
    }
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    std::string error;
    SDL_Window* window = engine::OpenGameWindow("Kalova", error);
    SDL_Renderer* renderer = window ? engine::CreateGameRenderer(window, error) : nullptr;
    auto fonts = renderer ? engine::SdlFonts::Open(error) : nullptr;
    if (!fonts) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    int pw = 0, ph = 0;
    SDL_GetRendererOutputSize(renderer, &pw, &ph);
    engine::FrameLayout layout = engine::FrameLayout::Fit(pw, ph);
    auto frame = layout.Frame();
    SDL_Rect frameRect{frame.x, frame.y, frame.w, frame.h};
    SDL_SetRenderDrawColor(renderer, 0x0B, 0x0E, 0x14, 255);
    SDL_RenderClear(renderer);
    SDL_SetRenderDrawColor(renderer, 0x1B, 0x22, 0x33, 255);
    SDL_RenderFillRect(renderer, &frameRect);
    TTF_Font* font = fonts->Get(true, int(40 * layout.scale));
    if (SDL_Surface* text = TTF_RenderUTF8_Blended(font, "Kalova", SDL_Color{255, 255, 255, 255})) {
        SDL_Texture* t = SDL_CreateTextureFromSurface(renderer, text);
        SDL_Rect dst{frame.x + (frame.w - text->w) / 2, frame.y + (frame.h - text->h) / 2, text->w, text->h};
        SDL_RenderCopy(renderer, t, nullptr, &dst);
        SDL_DestroyTexture(t);
        SDL_FreeSurface(text);
    }
    SDL_RenderPresent(renderer);
    std::printf("first frame: %.0f ms after process start (%.1f ms after main)\n", MsSinceProcessStart(),
                MsSinceMain());
    std::fflush(stdout);

    Uint64 end = SDL_GetTicks64() + Uint64(stay * 1000);
    SDL_Event e;
    while (SDL_GetTicks64() < end) {
        if (SDL_WaitEventTimeout(&e, int(end - SDL_GetTicks64()) + 1) && e.type == SDL_QUIT) break;
    }
    fonts.reset();
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
