#include "single/SinglePlayScript.h"
#include "engine/Input.h"
#include "engine/Time.h"
#include "locale/NumberFormat.h"
#include "single/SingleWidgets.h"
#include "state/OpenQuestion.h"
#include "ui/Widgets.h"

namespace kalova {

using single::SetLabel;
using single::T;

namespace {

bool Shown(const engine::GameObject* object) { return object && object->activeInHierarchy(); }

} // namespace

void SinglePlayScript::Awake() {
    SceneControllers found = SceneControllers::Find();
    gameController = found.game;
    languageController = found.language;
}

void SinglePlayScript::Start() {
    ui::Show(panelHeader, true);
    ui::Show(panelBanner, false);
    RestartScene();
}

void SinglePlayScript::Update() {
    if (engine::Input::GetKeyDown("Escape")) OnBackButtonClick();
    ReadKeyboard();
}

void SinglePlayScript::OnDestroy() {
    if (OpenQuestion::current == &objQuestion) OpenQuestion::current = nullptr;
}

void SinglePlayScript::PlaySound(const char* path) {
    if (gameController) gameController->PlaySoundFile(path);
}

void SinglePlayScript::ShowOpenQuestion() {
    bool open = GameController::IsGameStarted() && !GameController::IsGameOver();
    OpenQuestion::current = open ? &objQuestion : nullptr;
}

bool SinglePlayScript::AnswersCovered() const {
    for (const engine::GameObject* panel : {panelCountdown, panelPaused, panelGameOver, panelFinish, panelInfo})
        if (Shown(panel)) return true;
    return false;
}

void SinglePlayScript::ReadKeyboard() {
    if (engine::Input::Focus() || !Shown(panelInput) || AnswersCovered()) return;
    for (char digit = '0'; digit <= '9'; ++digit) {
        std::string key(1, digit);
        if (engine::Input::GetKeyDown(key)) OnInputAnswerClick(key);
    }
    if (engine::Input::GetKeyDown("Backspace")) OnInputAnswerClick("-1");
    if (engine::Input::GetKeyDown("Return")) OnInputAnswerClick("10");
}

// ---------------------------------------------------------------- start

void SinglePlayScript::RestartScene() {
    Reset();
    StartRoutine(Countdown(GameController::Countdown()));
}

void SinglePlayScript::Reset() {
    strInputValue.clear();
    GameController::SetQuestionNo(0);
    SetLabel(textPlayer, GameController::userName);
    SetLabel(textCoin, ui::CoinText());
    GameController::SetScore(GameController::MaxScore());
    GameController::SetIsGameStarted(false);
    GameController::SetIsGameOver(false);
    ShowOpenQuestion();

    int mode = GameController::Mode();
    ui::Show(panelChoice, mode == 0);
    ui::Show(panelInput, mode == 1 || mode == 4);
    ui::Show(panelTrueFalse, mode == 2);
    ui::Show(panelBigger, mode == 3);

    SetLabel(textQuestion, "");
    for (engine::Text* choice : {textA, textB, textC, textD}) SetLabel(choice, "0");

    SetLabel(textTitle, T("title"));
    SetLabel(textTrue, T("true"));
    SetLabel(textFalse, T("false"));
    SetLabel(textBigger, T("bigger"));
    SetLabel(textEqual, T("equal"));
    SetLabel(textSmaller, T("smaller"));
    SetLabel(textPausedTitle, "[" + T("paused") + "]");
    SetLabel(textPausedMessage, T("paused_message"));
    SetLabel(textPausedYes, T("yes"));
    SetLabel(textPausedNo, T("no"));
    SetLabel(textGameOverTitle, "[" + T("gameover") + "]");
    SetLabel(textGameOverMessage, T("gameover_message"));
    SetLabel(textGameOverRetry, T("retry"));
    SetLabel(textGameOverQuit, T("quit"));
    SetLabel(textGameOverExtend1, T("extend"));
    SetLabel(textGameOverExtend2, T("extend"));

    SetLabel(textScore, FormatGroupedOrZero(GameController::Score()));
    SetLabel(textFinishTitle, "[" + T("level") + " " + std::to_string(GameController::Level() + 1) + " " +
                                  T("completed") + "]");
}

engine::Routine SinglePlayScript::Countdown(int p_countdown) {
    ui::Show(panelCountdown, true);
    for (int i = 0; i < p_countdown; ++i) {
        SetLabel(textCountdown, std::to_string(p_countdown - i));
        PlaySound(GameController::SOUND_COUNTDOWN);
        co_await engine::WaitSeconds{1};
    }
    SetLabel(textCountdown, T("level") + " " + std::to_string(GameController::Level() + 1) + "<br>" + T("go"));
    PlaySound(GameController::SOUND_COUNTDOWN_START);
    co_await engine::WaitSeconds{1};
    GameController::SetIsGameStarted(true);
    ui::Show(panelCountdown, false);
    SetNextQuestion();
    ShowOpenQuestion();
}

// ---------------------------------------------------------------- questions

void SinglePlayScript::SetNextQuestion() {
    GameController::SetQuestionNo(GameController::QuestionNo() + 1);
    SetLabel(textQuestionNo,
             std::to_string(GameController::QuestionNo()) + "/" + std::to_string(GameController::MaxQuestion()));
    GenerateQuestion();
}

void SinglePlayScript::GenerateQuestion() {
    objQuestion.GenerateQuestion(GameController::Mode(), GameController::Level());
    SetLabel(textQuestion, objQuestion.Question());
    if (GameController::Mode() != 0) return;
    SetLabel(textA, objQuestion.ChoiceAnswer1());
    SetLabel(textB, objQuestion.ChoiceAnswer2());
    SetLabel(textC, objQuestion.ChoiceAnswer3());
    SetLabel(textD, objQuestion.ChoiceAnswer4());
}

// ---------------------------------------------------------------- the score clock

void SinglePlayScript::FixedUpdate() {
    if (!GameController::IsGameStarted() || GameController::IsGameOver()) return;
    // In float, as the counter is: 0.02 s × 100 makes exactly 2 points a step.
    fTimeCounter += engine::Time::DeltaTime() * kDrainPerSecond;
    if (fTimeCounter < 1) return;
    // What is below one point is dropped, not carried to the next step.
    int drained = int(fTimeCounter);
    fTimeCounter = 0;
    GameController::SetScore(GameController::Score() - drained);
    if (GameController::Score() > 0) {
        SetLabel(textScore, FormatGrouped(GameController::Score()));
        return;
    }
    GameController::SetScore(0);
    SetLabel(textScore, "0");
    GameController::SetIsGameOver(true);
    ShowOpenQuestion();
    PlaySound(GameController::SOUND_LOSE);
    ui::Show(panelGameOver, true);
}

// ---------------------------------------------------------------- answers

void SinglePlayScript::OnAnswerClick(int optionIndex) {
    if (optionIndex == objQuestion.AnswerIndex()) CorrectAnswer();
    else InCorrectAnswer();
}

void SinglePlayScript::OnInputAnswerClick(const std::string& strValue) {
    bool memorize = GameController::Mode() == 4;
    if (strValue != "10") {
        // The number to remember goes as soon as the player starts typing.
        if (memorize && strValue != "-1") SetLabel(textQuestion, "");
        if (strValue == "-1") {
            if (!strInputValue.empty()) strInputValue.pop_back();
        } else {
            strInputValue += strValue;
        }
        SetLabel(textMessage, strInputValue);
        return;
    }
    if (objQuestion.IsCorrectAnswer(strInputValue)) {
        CorrectAnswer();
    } else {
        InCorrectAnswer();
        if (memorize) SetLabel(textQuestion, objQuestion.Question());
    }
    strInputValue.clear();
}

void SinglePlayScript::CorrectAnswer() {
    SetLabel(textMessage, T("correct"));
    PlaySound(GameController::SOUND_CORRECT);
    StartRoutine(ResetMessage(0.5f));
    if (GameController::QuestionNo() < GameController::MaxQuestion()) {
        SetNextQuestion();
        return;
    }
    GameController::SetIsGameOver(true);
    ShowOpenQuestion();
    PlaySound(GameController::SOUND_WIN);
    GameController::AddScores_Current(GameController::Score());
    // A wrong answer just before the last right one may leave the score below 0 until the
    // next clock step; the dialog never shows a negative score.
    SetLabel(textFinishMessage, T("level_score") + FormatGroupedOrZero(GameController::Score()));
    ui::Show(panelFinish, true);
}

void SinglePlayScript::InCorrectAnswer() {
    GameController::SetScore(GameController::Score() - kWrongAnswerCost);
    SetLabel(textMessage, T("incorrect"));
    PlaySound(GameController::SOUND_INCORRECT);
    StartRoutine(ResetMessage(0.5f));
}

engine::Routine SinglePlayScript::ResetMessage(float waitTime) {
    co_await engine::WaitSeconds{waitTime};
    SetLabel(textMessage, "");
}

// ---------------------------------------------------------------- dialogs

void SinglePlayScript::OnExtendButtonClick() {
    if (GameController::UserCoin() < GameController::ExtendCoin()) {
        SetLabel(textInfoTitle, "[Warning]");
        SetLabel(textInfoMessage, "You don't have enough coin!");
        ui::Show(panelInfo, true);
        return;
    }
    GameController::AddUserCoin(-GameController::ExtendCoin());
    SetLabel(textCoin, ui::CoinText());
    GameController::SetScore(GameController::Score() + int(GameController::MaxScore() * 0.5));
    GameController::SetIsGameOver(false);
    ShowOpenQuestion();
    ui::Show(panelGameOver, false);
}

void SinglePlayScript::OnRetryButtonClick() { GameController::ReloadScene(); }

void SinglePlayScript::OnBackButtonClick() { ui::Show(panelPaused, true); }

void SinglePlayScript::OnPausedClick(bool isYes) {
    if (isYes) OnQuitButtonClick();
    else ui::Show(panelPaused, false);
}

void SinglePlayScript::OnQuitButtonClick() {
    // Two fingers releasing a leave button in one frame must not go back twice
    // (the second would follow the parent just recorded: this very screen).
    if (isLeaving) return;
    isLeaving = true;
    GameController::LoadParentScene();
}

} // namespace kalova
