#pragma once
// White pictures whose alpha is the coverage of a shape, with soft (anti-aliased)
// edges; tinted when drawn. Their quarters are the corners of rounded rectangles.
#include <SDL.h>

namespace engine {

// A ring of outer radius `radius` and thickness `thickness` (a full disc when the
// thickness reaches the radius), in a square of 2 * radius pixels.
SDL_Surface* MakeRingMask(int radius, int thickness);

} // namespace engine
