#pragma once
// The duel play screen ("DuelPlayScene"): two players race on one device,
// each on their own half, on the same questions. The first right answer takes
// a question, a wrong one locks that player out of it, and ten right answers
// win a game; the games won are tallied until the players leave, and leaving
// after a won game records one history line.
#include <string>
#include "duel/DuelRound.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/Text.h"
#include "questions/QuestionGenerator.h"
#include "state/SceneControllers.h"
#include "ui/AnswerPad.h"

namespace kalova {

class DuelPlayScript : public engine::ComponentOf<DuelPlayScript> {
public:
    // Layout references: player 1's half, then player 2's ("_2").
    engine::Text *textPlayer = nullptr, *textScore = nullptr, *textQuestion = nullptr, *textMessage = nullptr;
    engine::GameObject* panelFinish = nullptr;
    engine::Text *textFinishTitle = nullptr, *textFinishMessage = nullptr, *textFinishQuit = nullptr,
                 *textFinishAgain = nullptr;
    engine::GameObject* panelCountdown = nullptr;
    engine::Text* textCountdown = nullptr;
    engine::GameObject* panelPaused = nullptr;
    engine::Text *textPausedTitle = nullptr, *textPausedMessage = nullptr, *textPausedYes = nullptr,
                 *textPausedNo = nullptr;

    engine::Text *textPlayer_2 = nullptr, *textScore_2 = nullptr, *textQuestion_2 = nullptr, *textMessage_2 = nullptr;
    engine::GameObject* panelFinish_2 = nullptr;
    engine::Text *textFinishTitle_2 = nullptr, *textFinishMessage_2 = nullptr, *textFinishQuit_2 = nullptr,
                 *textFinishAgain_2 = nullptr;
    engine::GameObject* panelCountdown_2 = nullptr;
    engine::Text* textCountdown_2 = nullptr;
    engine::GameObject* panelPaused_2 = nullptr;
    engine::Text *textPausedTitle_2 = nullptr, *textPausedMessage_2 = nullptr, *textPausedYes_2 = nullptr,
                 *textPausedNo_2 = nullptr;

    // Each half's answer panels and typed digits, and the road of its answers.
    ui::AnswerPad pad, pad_2;

    // The duel's rules: locks, right answers, games won.
    DuelRound round;

    GameController* gameController = nullptr;
    LanguageController* languageController = nullptr;
    QuestionGenerator objQuestion;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void OnAnswerClick(int optionIndex);
    void OnAnswer2Click(int optionIndex);
    void OnInputAnswerClick(const std::string& strValue);
    void OnInputAnswer2Click(const std::string& strValue);
    void OnFinishAgainClick();
    void OnFinishQuitClick();
    void OnPausedClick(bool isYes);
    void OnRetryButtonClick();
    // The back key's pause, also bound to the pause button of each half.
    void OnPauseClick();

    void Reset();
    engine::Routine Countdown(int p_countdown);
    void SetNextQuestion();
    void GenerateQuestion();
    void CorrectAnswer() { Correct(0); }
    void CorrectAnswer2() { Correct(1); }
    void InCorrectAnswer() { Incorrect(0); }
    void InCorrectAnswer2() { Incorrect(1); }
    engine::Routine ResetMessage(float waitTime);
    engine::Routine ResetMessage2(float waitTime);

    // One player's half seen through the fields above: the layout fills the widget
    // references through it, and the rules run once for either player.
    struct Half {
        engine::Text *&textPlayer, *&textScore, *&textQuestion, *&textMessage;
        ui::AnswerPad& pad;
        engine::GameObject*& panelFinish;
        engine::Text *&textFinishTitle, *&textFinishMessage, *&textFinishQuit, *&textFinishAgain;
        engine::GameObject*& panelCountdown;
        engine::Text*& textCountdown;
        engine::GameObject*& panelPaused;
        engine::Text *&textPausedTitle, *&textPausedMessage, *&textPausedYes, *&textPausedNo;
        const std::string& name;
    };
    // 0: player 1's half, 1: player 2's.
    Half HalfOf(int player);

private:
    bool isLeaving = false; // a quit has run; the screen is on its way out
    void SetUpPad(int player);

    void Correct(int player);
    void Incorrect(int player);
    void Win(int player);
    void StartResetMessage(int player);
    void ShowNameLines();
    void ShowTallyLines();
};

} // namespace kalova
