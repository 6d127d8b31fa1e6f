// The four answer colours stay apart for players with normal colour vision
// and with each of the three common deficiencies (the shapes on the buttons
// are the second sign; this keeps the colours a useful first one).
#include <array>
#include <gtest/gtest.h>
#include "ui/Theme.h"
#include "vision/ColourVision.h"

namespace kalova {
namespace {

TEST(AnswerColours, EveryPairStaysClearlyApartInEveryColourVision) {
    // As the answer panels colour buttons A to D.
    const std::array<engine::Color, 4> answers{theme::kBlue, theme::kOrange, theme::kTeal, theme::kPurple};
    for (vision::Deficiency deficiency : vision::kAllVisions)
        for (size_t i = 0; i < answers.size(); ++i)
            for (size_t j = i + 1; j < answers.size(); ++j) {
                const vision::Rgb a{answers[i].r, answers[i].g, answers[i].b},
                    b{answers[j].r, answers[j].g, answers[j].b};
                EXPECT_GE(vision::Difference(vision::Simulate(a, deficiency), vision::Simulate(b, deficiency)), 15)
                    << vision::NameOf(deficiency) << ": answers " << char('A' + i) << " and " << char('A' + j);
            }
}

TEST(AnswerColours, TheSimulationKeepsGreysAndMergesRedWithGreenForTheRedGreenDeficiencies) {
    for (vision::Deficiency deficiency : vision::kAllVisions) {
        const vision::Rgb grey = vision::Simulate({128, 128, 128}, deficiency);
        EXPECT_NEAR(grey.r, 128, 2) << vision::NameOf(deficiency);
        EXPECT_NEAR(grey.b, 128, 2) << vision::NameOf(deficiency);
    }
    const vision::Rgb red{200, 60, 40}, green{110, 110, 40};
    EXPECT_GT(vision::Difference(red, green), 40);
    EXPECT_LT(vision::Difference(vision::Simulate(red, vision::Deficiency::Deuteranopia),
                                 vision::Simulate(green, vision::Deficiency::Deuteranopia)),
              15);
}

} // namespace
} // namespace kalova
