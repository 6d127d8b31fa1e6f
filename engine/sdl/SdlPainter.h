#pragma once
// Draws a frame's calls on one SDL renderer at one scale: rounded
// rectangles from anti-aliased corner masks, pictures rasterised at the size
// they are shown (masks and pictures with their tint in their pixels), text rendered at its real pixel size in its
// colour. A frame is first placed (where each call lands), then painted, whole or only inside a region. Each renderer
// has its own painter, since textures belong to the renderer that made them.
#include <SDL.h>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>
#include "engine/sdl/DrawOp.h"
#include "engine/sdl/FrameDamage.h"
#include "engine/sdl/FrameLayout.h"
#include "engine/sdl/TextureCache.h"

namespace engine {

class SdlFonts;
class SdlImages;

class SdlPainter {
public:
    // With the pixel format of what the renderer draws on, a translucent picture over a plain colour is
    // copied blended beforehand (SDL_PIXELFORMAT_UNKNOWN: always blended where it is drawn).
    SdlPainter(SDL_Renderer* renderer, SdlFonts& fonts, SdlImages& images,
               Uint32 targetFormat = SDL_PIXELFORMAT_UNKNOWN);

    // Where each call of `ops` lands on this layout; readies the textures they need. Given the frame placed
    // last on the same layout, a call equal to the one at its index there, under the same clip, lands where
    // that one did, and its texture is not looked up: a frame where only props moved looks up theirs alone.
    std::vector<Footprint> Place(const FrameLayout& layout, const std::vector<DrawOp>& ops,
                                 const std::vector<DrawOp>* lastOps = nullptr,
                                 const std::vector<Footprint>* lastPlaces = nullptr);
    // Paints the placed frame inside `region` only: the bars outside the frame, the
    // frame's background, then every call that touches the region, in order. With
    // `skipCovered` a call leaves out what later opaque fills hide (shadows under
    // panels), which gives the same pixels for less work.
    // Only the calls before `end` are painted; what later calls hide is still left out, for them to paint.
    void Paint(const std::vector<DrawOp>& ops, const std::vector<Footprint>& places, const SDL_Rect& region, Color bars,
               Color background, bool skipCovered, size_t end = SIZE_MAX);
    // Paints the calls from `first` on inside `region`, over what the renderer shows there.
    void PaintOver(const std::vector<DrawOp>& ops, const std::vector<Footprint>& places, size_t first,
                   const SDL_Rect& region);
    // After the renderer lost its textures (a device reset).
    void DropTextures();

private:
    using PixelRect = FrameLayout::PixelRect;
    void PaintCalls(const std::vector<DrawOp>& ops, const std::vector<Footprint>& places,
                    const std::vector<size_t>& covering, const SDL_Rect& region, size_t first, size_t end,
                    bool skipCovered);
    void Clip(const SDL_Rect& r);
    bool Shows(const SDL_Rect& r) const;
    void Draw(const DrawOp& op);
    void Fill(const PixelRect& p, Color c, int radius);
    void Stroke(const PixelRect& p, Color c, int radius, int width);
    void Corners(const PixelRect& p, Color c, int radius, int thickness);
    void Rects(const std::vector<SDL_Rect>& rects, Color c);
    SDL_Texture* WashOf(Color c); // a tile of the colour, opaque: its alpha is the copy's
    void Wash(SDL_Texture* wash, Uint8 alpha, const SDL_Rect& r);
    void Image(const DrawOp& op);
    void Text(const DrawOp& op);
    SDL_Texture* PictureOf(const DrawOp& op, const PixelRect& shown);
    SDL_Texture* TextOf(const DrawOp& op);
    SDL_Texture* PictureOver(const DrawOp& op, Color under);
    Color BlendedOver(Color c, Color under);
    SDL_Rect TextSpot(const DrawOp& op, SDL_Texture* text) const;
    static SDL_Surface* ScaledTo(SDL_Surface* picture, int width, int height);
    SDL_Texture* Upload(SDL_Surface* surface, bool smooth); // frees the surface
    int Pixels(float logical) const;

    SDL_Renderer* renderer_;
    Uint32 targetFormat_;
    SdlFonts& fonts_;
    SdlImages& images_;
    FrameLayout layout_;
    SDL_Rect clip_{0, 0, 0, 0}; // the renderer's clip: every call is drawn under one set by Paint
    // A texture was made since the last Place: the caches drop one made in a frame that the next does not
    // look up, so the next Place looks every texture up.
    bool madeTexture_ = false;
    // Rings and pictures carry their tint in their pixels (RGBA packed in the key).
    TextureCache<std::tuple<int, int, uint32_t>> rings_;                 // (radius, thickness, tint)
    TextureCache<uint32_t> washes_;                                      // (RGB)
    TextureCache<std::tuple<std::string, int, int, uint32_t>> pictures_; // (path, width, height shown, tint)
    TextureCache<std::tuple<std::string, bool, int, uint32_t>> texts_;   // (text, bold, pixel size, colour)
    // What is under the piece being painted, when it is one plain colour: a translucent fill there is
    // painted as the opaque colour it blends to.
    std::optional<Color> plainUnder_;
    std::map<std::pair<uint32_t, uint32_t>, Color> blendedOver_; // (colour, the colour under it)
    // (path, width, height shown, tint, the colour under it)
    TextureCache<std::tuple<std::string, int, int, uint32_t, uint32_t>> overPlain_;
};

} // namespace engine
