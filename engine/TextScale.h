#pragma once
// One factor for the size of every text on screen (larger type for players
// who need it). A scaled text gives way where its box is too small, but never
// below the size it has unscaled, so a layout that fits at 1 still fits.
namespace engine {

class TextScale {
public:
    static float Get();
    static void Set(float scale); // redraws the screen when it changes
};

} // namespace engine
