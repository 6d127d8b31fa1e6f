#pragma once
// Which pixels of a window change from one frame of drawing calls to the
// next, so that only those are painted again. The frames are compared call
// by call: a call that appeared, vanished or changed (its look, its place or
// its clip) damages the pixels it touches. The calls both frames share keep
// their order, so every pixel outside the damage is painted by the same calls
// in the same order as before, and stays as it is.
#include <SDL.h>
#include <optional>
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

SDL_Rect Intersection(const SDL_Rect& a, const SDL_Rect& b);
// Adds the parts of `r` outside `hole` to `out`: up to four bands that do not overlap.
void AddOutside(const SDL_Rect& r, const SDL_Rect& hole, std::vector<SDL_Rect>& out);
// The calls whose opaque fills reach into `region`, in drawing order.
std::vector<size_t> CoveringCalls(const std::vector<Footprint>& places, const SDL_Rect& region);
// What of `visible` the opaque fills of the calls from `first` on leave showing, in pieces that do not
// overlap; with `among` (the CoveringCalls of a region holding `visible`), only those calls are looked at.
// Past a few pieces the rest is left as it is: a hidden part painted or counted as damage is only wasted
// work, never a wrong pixel.
std::vector<SDL_Rect> Uncovered(const std::vector<Footprint>& places, size_t first, const SDL_Rect& visible,
                                const std::vector<size_t>* among = nullptr);

// The rectangles to paint again when `after` replaces `before` on the same layout
// (none when the frames look the same), inside `target`. What a call changed is no
// damage where a later call of its frame paints opaque over it. Every call must give the
// same pixels however a rectangle cuts it (the painter copies pictures unscaled).
std::vector<SDL_Rect> FrameDamage(const std::vector<DrawOp>& beforeOps, const std::vector<Footprint>& before,
                                  const std::vector<DrawOp>& afterOps, const std::vector<Footprint>& after,
                                  const SDL_Rect& target);

// A frame that adds calls on top of the last one (a dialog opening over the screen), perhaps with
// changes beneath them. The pixels under the added calls need no painting from the background up:
// they are on the window already, but for the damage beneath.
struct AddedOnTop {
    size_t first = 0;             // the first added call of `after`
    std::vector<SDL_Rect> damage; // where the calls before it changed, painted with those calls alone
    SDL_Rect over{0, 0, 0, 0};    // around every added call, painted with them over what is shown
};

// The added calls of `after`: those after the last call `before` drew, when they found it in
// its place. None when `after` adds nothing on top, or `before` drew nothing.
std::optional<AddedOnTop> FindAddedOnTop(const std::vector<DrawOp>& beforeOps, const std::vector<Footprint>& before,
                                         const std::vector<DrawOp>& afterOps, const std::vector<Footprint>& after,
                                         const SDL_Rect& target);

} // namespace engine
