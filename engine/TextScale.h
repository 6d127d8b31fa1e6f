#pragma once
// One factor for the size of every text on screen (larger type for players
// who need it). A scaled text is set at its unscaled size times the factor and
// never gives way: layouts make room for it (see ui::Grown).
namespace engine {

class TextScale {
public:
    static float Get();
    static void Set(float scale); // redraws the screen when it changes
};

} // namespace engine
