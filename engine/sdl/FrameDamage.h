#pragma once
// Which pixels of a window change from one frame of drawing calls to the
// next, so that only those are painted again. The frames are compared call
// by call: a call that appeared, vanished or changed (its look, its place or
// its clip) damages the pixels it touches. The calls both frames share keep
// their order, so every pixel outside the damage is painted by the same calls
// in the same order as before, and stays as it is.
#include <SDL.h>
#include <vector>
#include "engine/sdl/DrawOp.h"

namespace engine {

// Where one call of a frame lands, in window pixels.
struct Footprint {
    SDL_Rect clip{0, 0, 0, 0}; // the clip it is drawn under
    SDL_Rect area{0, 0, 0, 0}; // the pixels it may touch, inside the clip; empty when it draws nothing
    // What it paints opaque, hiding whatever was drawn there before: the straight
    // bands of an opaque fill (one for a square corner, two crossing for round ones).
    SDL_Rect cover[2]{{0, 0, 0, 0}, {0, 0, 0, 0}};
};

// The rectangles to paint again when `after` replaces `before` on the same layout
// (none when the frames look the same), inside `target`. Every call must give the
// same pixels however a rectangle cuts it (the painter copies pictures unscaled).
std::vector<SDL_Rect> FrameDamage(const std::vector<DrawOp>& beforeOps, const std::vector<Footprint>& before,
                                  const std::vector<DrawOp>& afterOps, const std::vector<Footprint>& after,
                                  const SDL_Rect& target);

} // namespace engine
