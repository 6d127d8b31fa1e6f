#include "engine/sdl/SdlImages.h"
#include <SDL_image.h>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include "engine/LoadedLibrary.h"
#include "engine/Log.h"
#include "engine/Resources.h"

namespace engine {
namespace {

// A whole number of pixels as an SVG length: "64" or "64px" (or "64.0"); 0 for anything else.
int WholePixels(const std::string& value) {
    char* end = nullptr;
    double v = std::strtod(value.c_str(), &end);
    std::string unit = end ? end : "";
    if (!(v >= 1 && v <= 1 << 16) || double(int(v)) != v || !(unit.empty() || unit == "px")) return 0;
    return int(v);
}

// The natural size an SVG file gives in its root element's width and height, read without
// rasterising the picture; false when it says it in another way (units, percentages, none).
bool SvgSize(const std::string& file, int& width, int& height) {
    std::ifstream in(file, std::ios::binary);
    std::string head(4096, '\0');
    in.read(head.data(), std::streamsize(head.size()));
    head.resize(size_t(in.gcount()));
    size_t at = head.find("<svg");
    if (at == std::string::npos || at + 4 >= head.size() || !std::isspace((unsigned char)head[at + 4])) return false;
    width = height = 0;
    for (size_t i = at + 4; i < head.size() && head[i] != '>';) {
        if (std::isspace((unsigned char)head[i]) || head[i] == '/') {
            ++i;
            continue;
        }
        size_t nameEnd = head.find_first_of("= \t\r\n>", i);
        if (nameEnd == std::string::npos) return false;
        std::string name = head.substr(i, nameEnd - i);
        size_t eq = head.find_first_not_of(" \t\r\n", nameEnd);
        if (eq == std::string::npos || head[eq] != '=') return false;
        size_t open = head.find_first_not_of(" \t\r\n", eq + 1);
        if (open == std::string::npos || (head[open] != '"' && head[open] != '\'')) return false;
        size_t close = head.find(head[open], open + 1);
        if (close == std::string::npos) return false;
        std::string value = head.substr(open + 1, close - open - 1);
        if (name == "width") width = WholePixels(value);
        if (name == "height") height = WholePixels(value);
        i = close + 1;
    }
    return width > 0 && height > 0;
}

// SDL_image, and the codecs it brings (TIFF, WebP, JPEG and more), is opened when the first
// picture is read: the program's first frame, the menu's page and title, needs none of them.
struct ImageCalls {
    decltype(&IMG_LoadSizedSVG_RW) LoadSizedSVG_RW = nullptr;
    decltype(&IMG_Load) Load = nullptr;
    decltype(&IMG_SavePNG) SavePNG = nullptr;
};

const ImageCalls* Img() {
    return CallsOf<ImageCalls>(
        "libSDL2_image-2.0.so.0",
        [](LoadedLibrary& image, ImageCalls& c) {
            return image.Bind(c.LoadSizedSVG_RW, "IMG_LoadSizedSVG_RW", c.Load, "IMG_Load", c.SavePNG, "IMG_SavePNG");
        },
        "No picture can be read or written");
}

} // namespace

bool SdlImages::SavePng(SDL_Surface* surface, const std::string& path) {
    const ImageCalls* img = Img();
    if (!img || img->SavePNG(surface, path.c_str()) != 0) {
        Log::Write("Cannot write picture " + path + (img ? ": " + std::string(SDL_GetError()) : ""));
        return false;
    }
    return true;
}

const ImageFile& SdlImages::Lookup(const std::string& resourcePath) {
    auto it = files_.find(resourcePath);
    if (it != files_.end()) return it->second;
    ImageFile image;
    image.file = Resources::Resolve(resourcePath, ResourceKind::Sprite);
    if (!image.file.empty()) {
        image.svg = image.file.size() > 4 && image.file.compare(image.file.size() - 4, 4, ".svg") == 0;
        // Art is rasterised at the size it is shown; rasterising it once more only to learn
        // its natural size would double the cost of a screen's first frame.
        if (!(image.svg && SvgSize(image.file, image.width, image.height))) {
            if (SDL_Surface* s = Load(image, 0, 0)) {
                image.width = s->w;
                image.height = s->h;
                SDL_FreeSurface(s);
            } else {
                image.file.clear();
            }
        }
    }
    if (image.file.empty()) Log::Write("No image at " + resourcePath);
    return files_.emplace(resourcePath, image).first->second;
}

SDL_Surface* SdlImages::Load(const ImageFile& image, int width, int height) {
    const ImageCalls* img = Img();
    if (!img) return nullptr;
    SDL_Surface* surface = nullptr;
    if (image.svg && width > 0 && height > 0) {
        if (SDL_RWops* rw = SDL_RWFromFile(image.file.c_str(), "rb")) {
            surface = img->LoadSizedSVG_RW(rw, width, height);
            SDL_RWclose(rw);
        }
    } else {
        surface = img->Load(image.file.c_str());
    }
    if (!surface) Log::Write("Cannot read image " + image.file + ": " + SDL_GetError());
    return surface;
}

} // namespace engine
