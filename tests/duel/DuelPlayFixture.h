#pragma once
// The duel play screen built in-process: a question mode is chosen, the
// screen is loaded and its countdown run out, and each half is played by name.
#include <sstream>
#include <string>
#include "state/GameController.h"
#include "tests/support/ScreenTest.h"

namespace kalova::testing {

class DuelPlayTest : public ScreenTest {
protected:
    // Loads the play screen in question mode `mode` and waits out the countdown.
    void StartDuel(QuestionMode mode, int level = 0) {
        GameController::SetMode(mode);
        GameController::SetLevel(level);
        GameController::SetGameMode(1);
        Load("DuelPlayScene");
        Ok("advance 3.1");
    }
    static std::string Suffix(int player) { return player == 0 ? "" : "_2"; }

    // The open question's expected typed answer and right option.
    std::string ExpectedAnswer() {
        std::istringstream in(Value("answer"));
        std::string answer;
        in >> answer;
        return answer;
    }
    int RightOption() {
        std::istringstream in(Value("answer"));
        std::string answer;
        int option = -1;
        in >> answer >> option;
        return option;
    }
    // The option buttons of the chosen modes by option number.
    static std::string OptionButton(QuestionMode mode, int option) {
        static const char* names[4][4] = {{"buttonA", "buttonB", "buttonC", "buttonD"},
                                          {"", "", "", ""},
                                          {"buttonTrue", "buttonFalse", "", ""},
                                          {"buttonBigger", "buttonEqual", "buttonSmaller", ""}};
        return names[ToInt(mode)][option];
    }
    static int OptionCount(QuestionMode mode) {
        return mode == QuestionMode::Choice ? 4 : mode == QuestionMode::TrueFalse ? 2 : 3;
    }

    void TapOption(int player, int option) {
        Ok("tap " + OptionButton(GameController::Mode(), option) + Suffix(player));
    }
    void AnswerRight(int player) { TapOption(player, RightOption()); }
    void AnswerWrong(int player) { TapOption(player, (RightOption() + 1) % OptionCount(GameController::Mode())); }

    // Keypad taps on one half, a key for each digit.
    void TapKeys(int player, const std::string& digits) {
        for (char c : digits) Ok("tap key" + std::string(1, c) + Suffix(player));
    }
    void Submit(int player) { Ok("tap keySubmit" + Suffix(player)); }
    void TypeAnswer(int player, const std::string& digits) {
        TapKeys(player, digits);
        Submit(player);
    }

    std::string TextOf(const std::string& name, int player) { return Value("text " + name + Suffix(player)); }
    int QuestionNo() { return std::stoi(Value("state intQuestionNo")); }

    // Ten right answers in a row for one player, in the mode on screen.
    void WinGame(int player) {
        for (int i = 0; i < GameController::MaxQuestion(); ++i) {
            if (IsTyped(GameController::Mode()))
                TypeAnswer(player, ExpectedAnswer());
            else
                AnswerRight(player);
        }
    }
};

} // namespace kalova::testing
