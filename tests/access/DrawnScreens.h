#pragma once
// Every screen of the game and each of its dialogs, drawn headless with the
// real fonts, for checks made on what a player would see: where each text's
// words were laid out, and the frame's pixels with and without the texts.
#include <functional>
#include <string>
#include <vector>
#include "engine/Platform.h"
#include "engine/Text.h"
#include "tests/sdl/SdlTestSupport.h"
#include "tests/support/ScreenTest.h"

namespace kalova::testing {

struct DrawnText {
    const engine::Text* text = nullptr;
    std::string path;                // "Canvas/…/textName", to say which
    engine::Rect parent;             // the parent's drawn rectangle
    std::vector<engine::Rect> words; // each run of words (and inline picture) as laid out
    bool covered = false;            // under a dialog shown over it
};

class DrawnScreens : public ScreenTest {
protected:
    void SetUp() override;
    // Visits every screen and, on each, every dialog shown by itself; `where` names it.
    void ForEveryScreen(const std::function<void(const std::string& where)>& check);
    // The active, non-empty texts of what is shown now, laid out as drawn.
    std::vector<DrawnText> Texts();
    // The frame as drawn now; without the texts when `withTexts` is false.
    engine::test::Picture Frame(bool withTexts);

    std::unique_ptr<engine::Platform> platform;
    engine::test::ScratchDir dir;
};

} // namespace kalova::testing
