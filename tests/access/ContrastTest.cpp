// Every text on every screen and dialog (labels, drop-downs, input fields)
// stands out from what is drawn behind it by a contrast ratio of at least
// 4.5:1, measured on the drawn frames: the background is read from the frame
// drawn without any text, under each word.
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <map>
#include "tests/access/DrawnScreens.h"

namespace kalova::testing {
namespace {

class Contrast : public DrawnScreens {};

double Channel(uint8_t c) {
    const double s = c / 255.0;
    return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
}

double Luminance(engine::Color c) { return 0.2126 * Channel(c.r) + 0.7152 * Channel(c.g) + 0.0722 * Channel(c.b); }

double Ratio(engine::Color a, engine::Color b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

engine::Color Over(engine::Color top, engine::Color below) {
    const float a = top.a / 255.f;
    auto mix = [a](uint8_t t, uint8_t b) { return uint8_t(std::lround(t * a + b * (1 - a))); };
    return {mix(top.r, below.r), mix(top.g, below.g), mix(top.b, below.b), 255};
}

// The worst contrast of a word's colour against the pixels behind it (each
// colour that covers a tenth of them or more, so stray edge pixels are not counted).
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
        worst = std::min(worst, Ratio(Over(word.color, background), background));
    }
    return worst;
}

TEST_F(Contrast, EveryTextIsAtLeastFourAndAHalfToOneAgainstWhatIsBehindIt) {
    int checked = 0;
    ForEveryScreen([&](const std::string& where) {
        const engine::test::Picture behind = Frame(false);
        ASSERT_TRUE(behind.ok());
        for (const DrawnText& drawn : Texts()) {
            if (drawn.covered) continue; // dimmed under a dialog: not what is read then
            ++checked;
            for (const DrawnText::Word& word : drawn.words) {
                if (!word.picture) {
                    EXPECT_GE(WorstContrast(word, behind), 4.5)
                        << where << ": " << drawn.path << " \"" << drawn.shown << "\"";
                }
            }
        }
    });
    EXPECT_GT(checked, 300) << "the walk reached too few texts to say much";
}

} // namespace
} // namespace kalova::testing
