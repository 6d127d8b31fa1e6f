// The floor of the game's start-up and memory: bare SDL2 and SDL2_ttf with no
// code of the game. It opens a portrait window as tall as the game's (three
// quarters of the display), draws one line of text with SDL's software
// renderer (the one the game picks on a display without a GPU), presents that
// one frame and prints a line; with --stay it then waits for events, as an
// idle program does.
//   menu_floor [--stay SECONDS]
#include <SDL.h>
#include <SDL_ttf.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>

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
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0 || TTF_Init() != 0) {
        std::fprintf(stderr, "%s\n", SDL_GetError());
        return 1;
    }
    SDL_Rect display{0, 0, 720, 1280};
    SDL_GetDisplayUsableBounds(0, &display);
    int height = display.h * 3 / 4, width = height * 540 / 960;
    SDL_Window* window = SDL_CreateWindow("Kalova floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
    TTF_Font* font = TTF_OpenFont("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", height / 24);
    if (!renderer || !font) {
        std::fprintf(stderr, "%s\n", SDL_GetError());
        return 1;
    }
    SDL_SetRenderDrawColor(renderer, 0x1B, 0x22, 0x33, 255);
    SDL_RenderClear(renderer);
    if (SDL_Surface* text = TTF_RenderUTF8_Blended(font, "Kalova", SDL_Color{255, 255, 255, 255})) {
        SDL_Texture* t = SDL_CreateTextureFromSurface(renderer, text);
        SDL_Rect at{(width - text->w) / 2, (height - text->h) / 2, text->w, text->h};
        SDL_RenderCopy(renderer, t, nullptr, &at);
        SDL_DestroyTexture(t);
        SDL_FreeSurface(text);
    }
    SDL_RenderPresent(renderer);
    std::printf("first frame\n");
    std::fflush(stdout);

    Uint64 end = SDL_GetTicks64() + Uint64(stay * 1000);
    SDL_Event e;
    while (SDL_GetTicks64() < end)
        if (SDL_WaitEventTimeout(&e, int(end - SDL_GetTicks64()) + 1) && e.type == SDL_QUIT) break;
    TTF_CloseFont(font);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    TTF_Quit();
    SDL_Quit();
    return 0;
}
