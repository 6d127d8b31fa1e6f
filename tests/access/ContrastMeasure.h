#pragma once
// Contrast as WCAG defines it, measured on drawn frames: a word's colour over
// each colour that covers a tenth or more of the pixels behind it.
#include "engine/Geometry.h"
#include "tests/access/DrawnScreens.h"

namespace kalova::testing {

double ContrastRatio(engine::Color a, engine::Color b);
// The worst contrast of the word against the frame drawn without any text.
double WorstContrast(const DrawnText::Word& word, const engine::test::Picture& behind);
// Every word of every text on screen that is not under a dialog reads at 4.5:1; returns the texts checked.
int ExpectEveryTextReadable(const std::vector<DrawnText>& texts, const engine::test::Picture& behind,
                            const std::string& where);

} // namespace kalova::testing
