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

// What one component (a label, a drop-down, an input field…) draws as text.
struct DrawnText {
    std::string shown;   // the words, to say which
    std::string path;    // "Canvas/…/textName"
    engine::Rect parent; // the parent's drawn rectangle
    struct Word {
        engine::Rect box;
        engine::Color color;
        float size = 0;       // the type's size in logical pixels
        bool picture = false; // an inline picture of a label's rich text
    };
    std::vector<Word> words; // each run of words as laid out
    bool covered = false;    // under a dialog shown over it, or scrolled partly out of its page's window
    bool inactive = false;   // the caption of a control that cannot be pressed now, drawn faded
};

// The text that every active component draws now, laid out as drawn with the platform's fonts.
std::vector<DrawnText> DrawnTextsNow(engine::Platform& platform);
// The frame as drawn now; without any text when `withTexts` is false.
engine::test::Picture DrawnFrameNow(engine::Platform& platform, const engine::test::ScratchDir& dir, bool withTexts);
// How tall a text's letters are drawn, in pixels: the rows of the tallest of its runs where the frame with the
// texts differs from the frame without them (0 when nothing of it shows).
int InkHeight(const DrawnText& drawn, const engine::test::Picture& with, const engine::test::Picture& without);

// Checks the screen as it is now and, where a page is taller than its window, at each of its windows.
void CheckEveryWindow(const std::string& where, const std::function<void(const std::string& where)>& check);
// Shows each dialog of the screen (a hidden panel that Escape closes) by itself and checks it.
void CheckEveryDialog(const std::string& where, const std::function<void(const std::string& where)>& check);

class DrawnScreens : public ScreenTest {
protected:
    void SetUp() override;
    // Visits every screen (a page that scrolls at each of its windows) and, on each, every dialog shown by
    // itself; `where` names it.
    void ForEveryScreen(const std::function<void(const std::string& where)>& check);
    std::vector<DrawnText> Texts() { return DrawnTextsNow(*platform); }
    engine::test::Picture Frame(bool withTexts) { return DrawnFrameNow(*platform, dir, withTexts); }

    std::unique_ptr<engine::Platform> platform;
    engine::test::ScratchDir dir;
};

} // namespace kalova::testing
