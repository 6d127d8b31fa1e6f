// Renders the game's SVG icon as a square PNG of one size, for the desktops
// and menus that want pictures rather than SVG.
//   kalova_icon_png ICON.svg OUT.png SIZE
#include <SDL.h>
#include <SDL_image.h>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc != 4 || std::atoi(argv[3]) <= 0) {
        std::fprintf(stderr, "usage: kalova_icon_png ICON.svg OUT.png SIZE\n");
        return 2;
    }
    const int size = std::atoi(argv[3]);
    SDL_RWops* in = SDL_RWFromFile(argv[1], "rb");
    SDL_Surface* picture = in ? IMG_LoadSizedSVG_RW(in, size, size) : nullptr;
    if (in) SDL_RWclose(in);
    if (!picture || IMG_SavePNG(picture, argv[2]) != 0) {
        std::fprintf(stderr, "kalova_icon_png: %s: %s\n", argv[1], SDL_GetError());
        SDL_FreeSurface(picture);
        return 1;
    }
    SDL_FreeSurface(picture);
    return 0;
}
