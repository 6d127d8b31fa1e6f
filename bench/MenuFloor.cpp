// The floor of the game's start-up and memory: the fastest bare SDL2 and
// SDL2_ttf program that shows one line of text, with no code of the game. It
// opens a portrait window as tall as the game's (three quarters of the
// display), fills the window's own surface, draws one line on it and shows it;
// with --stay it then waits for events, as an idle program does; with --count
// it also counts a number down, drawing and showing it HZ times a second
// between those waits. Its first pixels are timed from outside
// (bench/FirstPixels), as the game's are.
//   menu_floor [--stay SECONDS [--count HZ]]
#include <SDL.h>
#include <SDL_ttf.h>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

int main(int argc, char** argv) {
    double stay = 0, hz = 0;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--stay") == 0 && i + 1 < argc) {
            stay = std::atof(argv[++i]);
        } else if (std::strcmp(argv[i], "--count") == 0 && i + 1 < argc) {
            hz = std::atof(argv[++i]);
        } else {
            std::fprintf(stderr, "usage: %s [--stay SECONDS [--count HZ]]\n", argv[0]);
            return 2;
        }
    }
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // The window's surface is drawn on in memory and sent as it is: no GPU driver loaded behind it.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0 || TTF_Init() != 0) {
        std::fprintf(stderr, "%s\n", SDL_GetError());
        return 1;
    }
    SDL_Rect display{0, 0, 720, 1280};
    SDL_GetDisplayUsableBounds(0, &display);
    int height = display.h * 3 / 4, width = height * 540 / 960;
    SDL_Window* window = SDL_CreateWindow("Kalova floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                          SDL_WINDOW_RESIZABLE);
    SDL_Surface* surface = window ? SDL_GetWindowSurface(window) : nullptr;
    TTF_Font* font = TTF_OpenFont("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", height / 24);
    if (!surface || !font) {
        std::fprintf(stderr, "%s\n", SDL_GetError());
        return 1;
    }
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0x1B, 0x22, 0x33));
    if (SDL_Surface* text = TTF_RenderUTF8_Blended(font, "Kalova", SDL_Color{255, 255, 255, 255})) {
        SDL_Rect at{(width - text->w) / 2, (height - text->h) / 2, text->w, text->h};
        SDL_BlitSurface(text, nullptr, surface, &at);
        SDL_FreeSurface(text);
    }
    SDL_UpdateWindowSurface(window);

    Uint64 end = SDL_GetTicks64() + Uint64(stay * 1000);
    const Uint64 tick = hz > 0 ? Uint64(1000 / hz) : 0;
    Uint64 next = SDL_GetTicks64() + tick;
    int count = 99800;
    SDL_Rect shown{0, 0, 0, 0};
    SDL_Event e;
    while (SDL_GetTicks64() < end) {
        Uint64 until = tick ? std::min(next, end) : end;
        Uint64 now = SDL_GetTicks64();
        if (SDL_WaitEventTimeout(&e, int(until > now ? until - now : 0) + 1) && e.type == SDL_QUIT) break;
        if (!tick || SDL_GetTicks64() < next) continue;
        next += tick;
        count -= 2;
        SDL_FillRect(surface, &shown, SDL_MapRGB(surface->format, 0x1B, 0x22, 0x33));
        SDL_Surface* text = TTF_RenderUTF8_Blended(font, std::to_string(count).c_str(), SDL_Color{255, 255, 255, 255});
        if (!text) continue;
        SDL_Rect at{(width - text->w) / 2, height / 4, text->w, text->h};
        SDL_BlitSurface(text, nullptr, surface, &at);
        SDL_FreeSurface(text);
        SDL_Rect both;
        SDL_UnionRect(&shown, &at, &both);
        shown = at;
        SDL_UpdateWindowSurfaceRects(window, &both, 1);
    }
    TTF_CloseFont(font);
    SDL_DestroyWindow(window);
    TTF_Quit();
    SDL_Quit();
    return 0;
}
