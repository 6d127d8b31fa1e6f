/*
 * Simulates how a colour looks with a colour-vision deficiency and measures how far apart two
 * colours are. Simulate decodes sRGB bytes to linear light, multiplies by the matrix of the
 * deficiency and encodes the result again. Difference converts both colours to Lab and takes their
 * straight-line distance. It simulates nothing itself, so to compare colours as an affected player
 * sees them, pass both through Simulate first.
 */
#include "vision/ColourVision.h"

#include <algorithm>
#include <cmath>

namespace kalova::vision {
namespace {

using Matrix = std::array<std::array<double, 3>, 3>;

// Each row sums to 1 within rounding, so greys pass through practically unchanged. Rows produce
// red, green and blue, in that order.
const Matrix& MatrixOf(Deficiency deficiency) {
    static const Matrix none{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
    static const Matrix protanopia{
        {{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}}};
    static const Matrix deuteranopia{
        {{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}}};
    static const Matrix tritanopia{
        {{1.255528, -0.076749, -0.178779}, {-0.078411, 0.930809, 0.147602}, {0.004733, 0.691367, 0.303900}}};
    switch (deficiency) {
    case Deficiency::Protanopia: return protanopia;
    case Deficiency::Deuteranopia: return deuteranopia;
    case Deficiency::Tritanopia: return tritanopia;
    case Deficiency::None: break;
    }
    return none;
}

double Linear(uint8_t c) {
    const double s = c / 255.0;
    return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
}

uint8_t Encoded(double l) {
    // The matrices have negative entries and some above 1, so results can leave 0..1: pure green
    // under protanopia gives a red of 1.052583, which is cut to 1 and encoded as 255.
    l = std::clamp(l, 0.0, 1.0);
    const double s = l <= 0.0031308 ? l * 12.92 : 1.055 * std::pow(l, 1 / 2.4) - 0.055;
    return uint8_t(std::lround(s * 255));
}

std::array<double, 3> Lab(Rgb c) {
    const double r = Linear(c.r), g = Linear(c.g), b = Linear(c.b);
    // Dividing x and z by the white point brings white to about 1 on all three axes, hence a
    // lightness of 100 and almost no a or b.
    const double x = (0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047;
    const double y = 0.2126 * r + 0.7152 * g + 0.0722 * b;
    const double z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883;
    auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116; };
    return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

} // namespace

const char* NameOf(Deficiency deficiency) {
    switch (deficiency) {
    case Deficiency::Protanopia: return "protanopia";
    case Deficiency::Deuteranopia: return "deuteranopia";
    case Deficiency::Tritanopia: return "tritanopia";
    case Deficiency::None: break;
    }
    return "normal";
}

Rgb Simulate(Rgb colour, Deficiency deficiency) {
    const Matrix& m = MatrixOf(deficiency);
    const std::array<double, 3> in{Linear(colour.r), Linear(colour.g), Linear(colour.b)};
    std::array<uint8_t, 3> out{};
    for (size_t row = 0; row < 3; ++row) out[row] = Encoded(m[row][0] * in[0] + m[row][1] * in[1] + m[row][2] * in[2]);
    return {out[0], out[1], out[2]};
}

double Difference(Rgb a, Rgb b) {
    const auto p = Lab(a), q = Lab(b);
    return std::sqrt((p[0] - q[0]) * (p[0] - q[0]) + (p[1] - q[1]) * (p[1] - q[1]) + (p[2] - q[2]) * (p[2] - q[2]));
}

} // namespace kalova::vision
