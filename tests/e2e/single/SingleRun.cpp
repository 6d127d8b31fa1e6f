/*
 * Drives the real game through a single-player run by sending the driver the taps and keys a
 * player would make. A test starts the process, enters a level, and then answers as often as it
 * likes; each answer first asks the game for the open question's solution, so no state is kept
 * here between calls. The mode index chooses the button, the way of answering and the number of
 * options, and must be the same in all calls of one run.
 */
#include "tests/e2e/single/SingleRun.h"
#include <gtest/gtest.h>
#include <sstream>

namespace kalova::testing {

// The index is the mode number that the other functions take: 1 and 4 are typed, the others are
// tapped.
const char* const kModeButtons[5] = {"buttonModeChoice", "buttonModeInput", "buttonModeTrueFalse",
                                     "buttonModeBiggerSmaller", "buttonModeMemorize"};

namespace {

// The button of an option, numbered as the question generator numbers them.
std::string OptionButton(int mode, int option) {
    static const char* const choices[] = {"buttonA", "buttonB", "buttonC", "buttonD"};
    static const char* const trueFalse[] = {"buttonTrue", "buttonFalse"};
    static const char* const bigger[] = {"buttonBigger", "buttonEqual", "buttonSmaller"};
    if (mode == 2) return trueFalse[option];
    if (mode == 3) return bigger[option];
    return choices[option];
}

// These counts must match the arrays in `OptionButton`, because `AnswerWrong` wraps around by them
// and would otherwise index past the end.
int OptionCount(int mode) { return mode == 2 ? 2 : mode == 3 ? 3 : 4; }

void TypeAndSubmit(GameProcess& game, const std::string& digits) {
    for (char c : digits) game.Ok(std::string("key ") + c);
    game.Ok("key Return");
}

} // namespace

GameProcess StartSingle(const TempPrefs& prefs) {
    return GameProcess({"--headless", "--prefs", prefs.path, "--seed", "7", "--now", "2026-12-23 10:00:00"});
}

void EnterPlay(GameProcess& game, int mode, int level) {
    game.Ok("tap buttonSingle");
    game.Ok(std::string("tap ") + kModeButtons[mode]);
    game.Ok("tap " + std::to_string(level));
    ASSERT_EQ(game.Value("scene"), "SinglePlayScene");
    // The countdown lasts three seconds, and no question can be answered before it is over.
    game.Ok("advance 3");
    ASSERT_EQ(game.Value("visible panelCountdown"), "false");
    ASSERT_EQ(game.Send("answer").rfind("ok ", 0), 0u) << "no question open after the countdown";
}

OpenAnswer ReadAnswer(GameProcess& game) {
    std::istringstream words(game.Value("answer"));
    OpenAnswer a;
    words >> a.typed >> a.option;
    return a;
}

void AnswerRight(GameProcess& game, int mode) {
    OpenAnswer a = ReadAnswer(game);
    if (mode == 1 || mode == 4)
        TypeAndSubmit(game, a.typed);
    else
        game.Ok("tap " + OptionButton(mode, a.option));
}

// A typed answer gets a 9 at its end, so 12 becomes 129 and can never be right. A tapped one moves
// to the next option and wraps: in mode 2, option 1 becomes (1 + 1) % 2 = 0.
void AnswerWrong(GameProcess& game, int mode) {
    OpenAnswer a = ReadAnswer(game);
    if (mode == 1 || mode == 4)
        TypeAndSubmit(game, a.typed + "9");
    else
        game.Ok("tap " + OptionButton(mode, (a.option + 1) % OptionCount(mode)));
}

} // namespace kalova::testing
