#pragma once
// The single-player play screen ("SinglePlayScene"): after a short countdown
// the player answers ten questions of the chosen mode and level while the
// score drains 100 points a second; a wrong answer costs 5,000 and keeps the
// question. At 0 the run is over unless 100 coins buy 50,000 more points; the
// tenth right answer completes the level and offers the score left as its best.
#include <string>
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/Text.h"
#include "questions/QuestionGenerator.h"
#include "single/SingleRun.h"
#include "state/SceneControllers.h"
#include "ui/AnswerPad.h"

namespace kalova {

class SinglePlayScript : public engine::ComponentOf<SinglePlayScript> {
public:
    // Layout references.
    engine::Text *textPlayer = nullptr, *textCoin = nullptr, *textQuestionNo = nullptr, *textScore = nullptr;
    engine::Text *textQuestion = nullptr, *textMessage = nullptr, *textTitle = nullptr;
    engine::GameObject *panelHeader = nullptr, *panelBanner = nullptr;
    engine::GameObject* panelCountdown = nullptr;
    engine::Text* textCountdown = nullptr;
    engine::GameObject* panelPaused = nullptr;
    engine::Text *textPausedTitle = nullptr, *textPausedMessage = nullptr, *textPausedYes = nullptr,
                 *textPausedNo = nullptr;
    engine::GameObject* panelGameOver = nullptr;
    engine::Text *textGameOverTitle = nullptr, *textGameOverMessage = nullptr, *textGameOverRetry = nullptr,
                 *textGameOverQuit = nullptr, *textGameOverExtend1 = nullptr, *textGameOverExtend2 = nullptr;
    engine::GameObject* panelFinish = nullptr;
    engine::Text *textFinishTitle = nullptr, *textFinishMessage = nullptr;
    engine::GameObject* panelInfo = nullptr;
    engine::Text *textInfoTitle = nullptr, *textInfoMessage = nullptr;

    // The answer panels of every mode, the typed digits and the road of every answer.
    ui::AnswerPad pad;

    // Own state.
    GameController* gameController = nullptr;
    LanguageController* languageController = nullptr;
    QuestionGenerator objQuestion;
    // The run's rules: score, drain, cost, extension and finish.
    SingleRun run;

    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnDestroy() override;

    void OnAnswerClick(int optionIndex);
    void OnInputAnswerClick(const std::string& strValue);
    void OnExtendButtonClick();
    void OnRetryButtonClick();
    void OnPausedClick(bool isYes);
    // The back key and the back button: the leave-the-run dialog.
    void OnBackButtonClick();
    // The buttons of the game-over and finish dialogs that leave the run.
    void OnQuitButtonClick();

    void RestartScene();
    void Reset();
    engine::Routine Countdown(int p_countdown);
    engine::Routine ResetMessage(float waitTime);
    void SetNextQuestion();
    void GenerateQuestion();
    void CorrectAnswer();
    void InCorrectAnswer();

private:
    bool isLeaving = false; // the screen is on its way back to the level screen
    void PlaySound(const char* path);
    // The driver's open question follows the run: set while it is played, cleared otherwise.
    void ShowOpenQuestion();
    // The run's state where the rest of the game reads it (the game state the driver reports).
    void ShareRunState();
    void SetUpPad();
    // The score, or in a calm run the calm mark in its place.
    void ShowScore();
};

} // namespace kalova
