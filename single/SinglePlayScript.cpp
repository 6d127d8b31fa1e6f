/*
 * Runs one single-player game by joining the rules in SingleRun, the question generator, the
 * answer pad and the screen's texts and panels. Start resets the run and starts a countdown, whose
 * end opens play and brings up the first question. After that FixedUpdate drains the score, while
 * each answer comes back from the pad to CorrectAnswer or InCorrectAnswer. The run object holds
 * the true state, and ShareRunState copies it out for other code to read.
 */
#include "single/SinglePlayScript.h"
#include "engine/Input.h"
#include "engine/RichText.h"
#include "engine/Time.h"
#include "locale/NumberFormat.h"
#include "single/SingleWidgets.h"
#include "state/AccessOptions.h"
#include "state/CalmBests.h"
#include "state/OpenQuestion.h"
#include "state/PracticeRun.h"
#include "ui/PlayPieces.h"
#include "ui/Texts.h"
#include "ui/Widgets.h"

namespace kalova {

void SinglePlayScript::Awake() {
    SceneControllers found = SceneControllers::Find();
    gameController = found.game;
    languageController = found.language;
}

void SinglePlayScript::Start() {
    // The pad must be wired before RestartScene, because Reset already calls into it.
    SetUpPad();
    ui::Show(panelHeader, true);
    ui::Show(panelBanner, false);
    RestartScene();
}

void SinglePlayScript::Update() {
    if (engine::Input::GetKeyDown("Escape")) OnBackButtonClick();
    pad.ReadKeyboard();
}

void SinglePlayScript::OnDestroy() {
    // The static pointer would outlive objQuestion, a member of this object. It is cleared only
    // while it still points here, so a question published by another screen stays.
    if (OpenQuestion::current == &objQuestion) OpenQuestion::current = nullptr;
}

void SinglePlayScript::PlaySound(const char* path) {
    if (gameController) gameController->PlaySoundFile(path);
}

void SinglePlayScript::ShowOpenQuestion() { OpenQuestion::current = run.IsPlaying() ? &objQuestion : nullptr; }

// These are plain copies, so call this after a change to the run. It also republishes or clears
// the open question, since both follow from the same state.
void SinglePlayScript::ShareRunState() {
    GameController::SetScore(run.Score());
    GameController::SetQuestionNo(run.QuestionNo());
    GameController::SetIsGameStarted(run.IsStarted());
    GameController::SetIsGameOver(run.IsOver());
    ShowOpenQuestion();
}

void SinglePlayScript::SetUpPad() {
    pad.screen = AnswerScreen::Single;
    pad.textQuestion = textQuestion;
    pad.textMessage = textMessage;
    pad.memorizeLines = {textQuestion};
    pad.covers = {panelCountdown, panelPaused, panelGameOver, panelFinish, panelInfo};
    // The number to remember comes back after a miss: the run goes on with the same question.
    pad.showAgainAfterMiss = true;
    pad.onAnswer = [this](bool correct) { correct ? CorrectAnswer() : InCorrectAnswer(); };
}

// ---------------------------------------------------------------- start

void SinglePlayScript::RestartScene() {
    Reset();
    StartRoutine(Countdown(GameController::Countdown()));
}

void SinglePlayScript::Reset() {
    // Drain, wrong-answer cost and extension share keep the defaults of Rules; only these three
    // values come from the game's settings.
    SingleRun::Rules rules;
    rules.maxScore = GameController::MaxScore();
    rules.maxQuestion = GameController::MaxQuestion();
    rules.extendCoin = GameController::ExtendCoin();
    // A newly built run has score 0, so the Reset after it is needed to fill the score from
    // maxScore.
    run = SingleRun(AccessOptions::CalmMode() ? SingleRun::Calm(rules) : rules);
    run.Reset();
    ShareRunState();
    ui::SetText(textPlayer, engine::EscapeRichText(GameController::userName));
    ui::SetText(textCoin, ui::CoinText());

    pad.Reset(GameController::Mode());

    ui::SetText(textTitle, ui::T("title"));
    ui::ShowPausedTexts(textPausedTitle, textPausedMessage, textPausedYes, textPausedNo);
    ui::SetText(textGameOverTitle, "[" + ui::T("gameover") + "]");
    ui::SetText(textGameOverMessage, ui::T("gameover_message"));
    ui::SetText(textGameOverRetry, ui::T("retry"));
    ui::SetText(textGameOverQuit, ui::T("quit"));
    ui::SetText(textGameOverExtend1, ui::T("extend"));
    ui::SetText(textGameOverExtend2, ui::T("extend"));

    ShowScore();
    // Levels count from 0 inside and from 1 on screen: level 0 reads as 1.
    ui::SetText(textFinishTitle, "[" + ui::T("level") + " " + std::to_string(GameController::Level() + 1) + " " +
                                     ui::T("completed") + "]");
}

engine::Routine SinglePlayScript::Countdown(int p_countdown) {
    ui::Show(panelCountdown, true);
    // With 3 this shows 3, 2, 1 for a second each, then the go text for one more, so play opens
    // after about four seconds. With 0 only the go text appears.
    for (int i = 0; i < p_countdown; ++i) {
        ui::SetText(textCountdown, std::to_string(p_countdown - i));
        PlaySound(GameController::SOUND_COUNTDOWN);
        co_await engine::WaitSeconds{1};
    }
    ui::SetText(textCountdown,
                ui::T("level") + " " + std::to_string(GameController::Level() + 1) + "<br>" + ui::T("go"));
    PlaySound(GameController::SOUND_COUNTDOWN_START);
    co_await engine::WaitSeconds{1};
    // Begin comes before SetNextQuestion, whose ShareRunState publishes the open question only for
    // a run that has started.
    run.Begin();
    ui::Show(panelCountdown, false);
    SetNextQuestion();
}

// ---------------------------------------------------------------- questions

void SinglePlayScript::SetNextQuestion() {
    // Raises the number and clears the miss mark, so it has to precede the sharing and the "3/10"
    // style text below.
    run.NextQuestion();
    ShareRunState();
    ui::SetText(textQuestionNo, std::to_string(run.QuestionNo()) + "/" + std::to_string(run.GetRules().maxQuestion));
    GenerateQuestion();
}

void SinglePlayScript::GenerateQuestion() {
    // Both branches refill the same objQuestion, so the shared pointer stays good from one
    // question to the next. The pad is shown last because it needs the finished question.
    if (PracticeRun::IsActive())
        objQuestion.GenerateQuestion_Form(GameController::Mode(), PracticeRun::DrawForm());
    else
        objQuestion.GenerateQuestion(GameController::Mode(), GameController::Level());
    pad.Show(objQuestion);
}

// ---------------------------------------------------------------- the score clock

void SinglePlayScript::FixedUpdate() {
    // Still is returned before the countdown ends, after the run is over and throughout a calm
    // run, whose drain is 0. At 100 points a second, a score of 100,000 lasts 1,000 seconds
    // without a miss.
    SingleRun::Clock clock = run.Tick(engine::Time::DeltaTime());
    if (clock == SingleRun::Clock::Still) return;
    ShareRunState();
    ShowScore();
    // RanOut comes once per run-out: it marks the run over, and later ticks are Still until an
    // extension. The sound and the panel therefore don't repeat.
    if (clock != SingleRun::Clock::RanOut) return;
    PlaySound(GameController::SOUND_LOSE);
    ui::Show(panelGameOver, true);
}

// ---------------------------------------------------------------- answers

void SinglePlayScript::OnAnswerClick(int optionIndex) { pad.Option(optionIndex); }

void SinglePlayScript::OnInputAnswerClick(const std::string& strValue) { pad.Key(strValue); }

void SinglePlayScript::CorrectAnswer() {
    ui::SetText(textMessage, ui::T("correct"));
    PlaySound(GameController::SOUND_CORRECT);
    StartRoutine(ResetMessage(0.5f));
    // With ten questions, right answers 1 to 9 lead on to the next question and the tenth
    // completes the run.
    if (run.Right() == SingleRun::Outcome::NextQuestion) {
        SetNextQuestion();
        return;
    }
    // Right has marked the run over, so this also clears the open question.
    ShareRunState();
    PlaySound(GameController::SOUND_WIN);
    // A weak-spot run scores as usual but keeps no best, timed or calm.
    const bool keepsBest = !PracticeRun::IsActive();
    // The rule separates timed from calm runs, while the local flag of the same name only rules
    // out practice.
    if (run.GetRules().keepsBest) {
        if (keepsBest) GameController::AddScores_Current(run.FinalScore());
        ui::SetText(textFinishMessage, ui::T("level_score") + FormatGroupedOrZero(run.FinalScore()));
    } else {
        if (keepsBest) CalmBests::Keep(GameController::Mode(), GameController::Level(), run.FirstTryRight());
        ui::SetText(textFinishMessage, ui::T("calm_finish") + ": " + std::to_string(run.FirstTryRight()) + " " +
                                           ui::T("calm_of") + " " + std::to_string(run.GetRules().maxQuestion));
    }
    ui::Show(panelFinish, true);
}

void SinglePlayScript::InCorrectAnswer() {
    // The question number doesn't move, so the same question stays open, now barred from the
    // first-try count. In a timed run a miss at 3,000 leaves -2,000, which the next draining tick
    // turns into 0 and a run-out.
    run.Wrong();
    // The score line and the run-out test follow at the next clock step.
    GameController::SetScore(run.Score());
    ui::SetText(textMessage, ui::T("incorrect"));
    PlaySound(GameController::SOUND_INCORRECT);
    StartRoutine(ResetMessage(0.5f));
}

void SinglePlayScript::ShowScore() {
    // A calm run has no score to watch: its place says the run is calm.
    ui::SetText(textScore, run.GetRules().keepsBest ? FormatGroupedOrZero(run.Score()) : ui::T("calm_mark"));
}

engine::Routine SinglePlayScript::ResetMessage(float waitTime) {
    co_await engine::WaitSeconds{waitTime};
    ui::SetText(textMessage, "");
}

// ---------------------------------------------------------------- dialogs

void SinglePlayScript::OnExtendButtonClick() {
    // On refusal the run stays over and the game-over panel stays open under the notice.
    if (!GameController::SpendUserCoin(run.GetRules().extendCoin)) {
        ui::SetText(textInfoTitle, "[Warning]");
        ui::SetText(textInfoMessage, "You don't have enough coin!");
        ui::Show(panelInfo, true);
        return;
    }
    ui::SetText(textCoin, ui::CoinText());
    // Adds half the maximum, so a run that stopped at 0 goes on with 50,000 of 100,000, on the
    // question it stopped at.
    run.Extend();
    ShareRunState();
    ui::Show(panelGameOver, false);
}

void SinglePlayScript::OnRetryButtonClick() { GameController::ReloadScene(); }

void SinglePlayScript::OnBackButtonClick() { ui::Show(panelPaused, true); }

void SinglePlayScript::OnPausedClick(bool isYes) {
    // Yes takes the same path as the quit buttons, so one isLeaving flag covers them all.
    if (isYes)
        OnQuitButtonClick();
    else
        ui::Show(panelPaused, false);
}

void SinglePlayScript::OnQuitButtonClick() {
    // Two fingers releasing a leave button in one frame must not go back twice
    // (the second would follow the parent just recorded: this very screen).
    if (isLeaving) return;
    isLeaving = true;
    GameController::LoadParentScene();
}

} // namespace kalova
