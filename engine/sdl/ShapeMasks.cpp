#include "engine/sdl/ShapeMasks.h"
#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Coverage of a pixel by a disc of radius r about the centre, from 4x4 samples:
// exact enough for edges that look smooth at every size.
float DiscCoverage(float px, float py, float r) {
    if (r <= 0) return 0;
    // Pixels well inside or outside need no samples (the pixel's diagonal is under 1.5).
    float cx = px + 0.5f, cy = py + 0.5f, d = std::sqrt(cx * cx + cy * cy);
    if (d <= r - 0.75f) return 1;
    if (d >= r + 0.75f) return 0;
    constexpr int kSamples = 4;
    int inside = 0;
    for (int sy = 0; sy < kSamples; ++sy)
        for (int sx = 0; sx < kSamples; ++sx) {
            float x = px + (sx + 0.5f) / kSamples, y = py + (sy + 0.5f) / kSamples;
            if (x * x + y * y <= r * r) ++inside;
        }
    return float(inside) / (kSamples * kSamples);
}

} // namespace

SDL_Surface* MakeRingMask(int radius, int thickness) {
    int size = 2 * radius;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    float inner = float(std::max(0, radius - thickness));
    for (int y = 0; y < size; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < size; ++x) {
            // Pixel corner relative to the centre of the square.
            float px = float(x - radius), py = float(y - radius);
            float cover = DiscCoverage(px, py, float(radius)) - DiscCoverage(px, py, inner);
            auto alpha = Uint32(std::lround(std::clamp(cover, 0.f, 1.f) * 255));
            row[x] = (alpha << 24) | 0x00FFFFFFu;
        }
    }
    return s;
}

} // namespace engine
