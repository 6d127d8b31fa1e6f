#pragma once
// Steps shared by the single-player end-to-end tests: starting the game on
// a fresh preference file, walking from the menu to a level, and answering
// the open question right or wrong the way a player of that mode would.
#include <string>
#include "tests/e2e/GameProcess.h"

namespace kalova::testing {

// The mode buttons of the mode screen, in question-mode order.
extern const char* const kModeButtons[5];

GameProcess StartSingle(const TempPrefs& prefs);

// From the main menu through the mode and level screens to the play screen,
// then through the countdown until the first question is open.
void EnterPlay(GameProcess& game, int mode, int level);

struct OpenAnswer {
    std::string typed; // the expected typed answer
    int option = 0;    // the correct option
};
OpenAnswer ReadAnswer(GameProcess& game);

// Answers the open question of `mode`: keys and Return for the typed modes, a tap otherwise.
void AnswerRight(GameProcess& game, int mode);
void AnswerWrong(GameProcess& game, int mode);

} // namespace kalova::testing
