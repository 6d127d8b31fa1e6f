#pragma once
// Draws the frame's calls on one SDL renderer at one scale: rounded
// rectangles from anti-aliased corner masks, pictures rasterised at the size
// they are shown, text rendered at its real pixel size. Each renderer has its
// own painter, since textures belong to the renderer that made them.
#include <SDL.h>
#include <string>
#include <tuple>
#include <vector>
#include "engine/sdl/DrawOp.h"
#include "engine/sdl/FrameLayout.h"
#include "engine/sdl/TextureCache.h"

namespace engine {

class SdlFonts;
class SdlImages;

class SdlPainter {
public:
    SdlPainter(SDL_Renderer* renderer, SdlFonts& fonts, SdlImages& images);

    // Starts a frame: the whole target in `bars`, the frame in `background`, no clip.
    void Begin(const FrameLayout& layout, Color bars, Color background);
    void Execute(const DrawOp& op);
    // After the renderer lost its textures (a device reset).
    void DropTextures();

private:
    using PixelRect = FrameLayout::PixelRect;
    void Fill(const PixelRect& p, Color c, int radius);
    void Stroke(const PixelRect& p, Color c, int radius, int width);
    void Corners(const PixelRect& p, Color c, int radius, int thickness);
    void Rects(const std::vector<SDL_Rect>& rects, Color c);
    void Image(const DrawOp& op);
    void Text(const DrawOp& op);
    void PushClip(const Rect& r);
    void PopClip();
    void ApplyClip();
    SDL_Texture* Upload(SDL_Surface* surface, bool smooth); // frees the surface
    int Pixels(float logical) const;

    SDL_Renderer* renderer_;
    SdlFonts& fonts_;
    SdlImages& images_;
    FrameLayout layout_;
    std::vector<SDL_Rect> clips_; // the frame itself at the bottom
    TextureCache<std::pair<int, int>> rings_;             // (radius, thickness)
    TextureCache<std::tuple<std::string, int, int>> pictures_; // (path, width, height)
    TextureCache<std::tuple<std::string, bool, int>> texts_;   // (text, bold, pixel size)
};

} // namespace engine
