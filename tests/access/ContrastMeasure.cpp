#include "tests/access/ContrastMeasure.h"
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <map>

namespace kalova::testing {
namespace {

double Channel(uint8_t c) {
    const double s = c / 255.0;
    return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
}

double Luminance(engine::Color c) { return 0.2126 * Channel(c.r) + 0.7152 * Channel(c.g) + 0.0722 * Channel(c.b); }

engine::Color Over(engine::Color top, engine::Color below) {
    const float a = top.a / 255.f;
    auto mix = [a](uint8_t t, uint8_t b) { return uint8_t(std::lround(t * a + b * (1 - a))); };
    return {mix(top.r, below.r), mix(top.g, below.g), mix(top.b, below.b), 255};
}

} // namespace

double ContrastRatio(engine::Color a, engine::Color b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Stray edge pixels (anti-aliasing, a rim) cover less than a tenth and are not counted.
double WorstContrast(const DrawnText::Word& word, const engine::test::Picture& behind) {
    std::map<uint32_t, int> counts;
    int total = 0;
    for (int y = int(word.box.y); y < int(word.box.y + word.box.h); ++y)
        for (int x = int(word.box.x); x < int(word.box.x + word.box.w); ++x) {
            const engine::Color c = behind.At(x, y);
            ++counts[uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | c.b];
            ++total;
        }
    double worst = 21;
    for (const auto& [rgb, n] : counts) {
        if (n * 10 < total) continue;
        const engine::Color background{uint8_t(rgb >> 16), uint8_t(rgb >> 8), uint8_t(rgb), 255};
        worst = std::min(worst, ContrastRatio(Over(word.color, background), background));
    }
    return worst;
}

int ExpectEveryTextReadable(const std::vector<DrawnText>& texts, const engine::test::Picture& behind,
                            const std::string& where) {
    int checked = 0;
    for (const DrawnText& drawn : texts) {
        // Dimmed under a dialog, it is not what is read then; a control that cannot be used now is drawn faded
        // on purpose, and contrast rules leave such inactive parts out.
        if (drawn.covered || drawn.inactive) continue;
        ++checked;
        for (const DrawnText::Word& word : drawn.words) {
            if (!word.picture) {
                EXPECT_GE(WorstContrast(word, behind), 4.5) << where << ": " << drawn.path << " \"" << drawn.shown << "\"";
            }
        }
    }
    return checked;
}

} // namespace kalova::testing
