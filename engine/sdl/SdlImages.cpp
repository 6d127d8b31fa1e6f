#include "engine/sdl/SdlImages.h"
#include <SDL_image.h>
#include "engine/Log.h"
#include "engine/Resources.h"

namespace engine {

SdlImages::SdlImages() { IMG_Init(IMG_INIT_PNG); }
SdlImages::~SdlImages() { IMG_Quit(); }

const ImageFile& SdlImages::Lookup(const std::string& resourcePath) {
    auto it = files_.find(resourcePath);
    if (it != files_.end()) return it->second;
    ImageFile image;
    image.file = Resources::Resolve(resourcePath, ResourceKind::Sprite);
    if (!image.file.empty()) {
        image.svg = image.file.size() > 4 && image.file.compare(image.file.size() - 4, 4, ".svg") == 0;
        if (SDL_Surface* s = Load(image, 0, 0)) {
            image.width = s->w;
            image.height = s->h;
            SDL_FreeSurface(s);
        } else {
            image.file.clear();
        }
    }
    if (image.file.empty()) Log::Write("No image at " + resourcePath);
    return files_.emplace(resourcePath, image).first->second;
}

SDL_Surface* SdlImages::Load(const ImageFile& image, int width, int height) {
    SDL_Surface* surface = nullptr;
    if (image.svg && width > 0 && height > 0) {
        if (SDL_RWops* rw = SDL_RWFromFile(image.file.c_str(), "rb")) {
            surface = IMG_LoadSizedSVG_RW(rw, width, height);
            SDL_RWclose(rw);
        }
    } else {
        surface = IMG_Load(image.file.c_str());
    }
    if (!surface) Log::Write("Cannot read image " + image.file + ": " + IMG_GetError());
    return surface;
}

} // namespace engine
