#pragma once
// How colours look to players with one of the three common colour-vision
// deficiencies, after Machado, Oliveira and Fernandes (2009), at full
// severity, applied in linear RGB; and the CIE 1976 colour difference, to
// say whether two colours stay apart.
#include <array>
#include <cstdint>

namespace kalova::vision {

enum class Deficiency { None, Protanopia, Deuteranopia, Tritanopia };
constexpr std::array<Deficiency, 4> kAllVisions{Deficiency::None, Deficiency::Protanopia, Deficiency::Deuteranopia,
                                                Deficiency::Tritanopia};
const char* NameOf(Deficiency deficiency);

struct Rgb {
    uint8_t r = 0, g = 0, b = 0;
};

Rgb Simulate(Rgb colour, Deficiency deficiency);
// ΔE*ab of two sRGB colours; about 2 is the least a person notices, above 10 they look clearly different.
double Difference(Rgb a, Rgb b);

} // namespace kalova::vision
