/*
 * Runs a two-player duel on one screen. Start wires both answer pads and begins a countdown, after
 * which each question is generated once and shown on both halves. A pad reports an answer through
 * its callback to Correct or Incorrect, which let DuelRound judge it and then act on the outcome:
 * ignore it, leave the question open, show the next one or open the finish panels. HalfOf picks
 * one player's widgets, so shared steps are written once for both. OpenQuestion::current points at
 * this object's question during play and is emptied on a win and on destruction.
 */
#include "duel/DuelPlayScript.h"
#include "engine/Input.h"
#include "engine/RichText.h"
#include "engine/Time.h"
#include "engine/WallClock.h"
#include "state/AccessOptions.h"
#include "state/OpenQuestion.h"
#include "ui/PlayPieces.h"
#include "ui/Texts.h"
#include "ui/Widgets.h"

namespace kalova {
// The braces bind in the order of Half's members, so both lists and the struct have to change
// together. The members are references to this object's own fields: assigning through a Half
// writes the field itself, and a Half must not outlive this object. A player other than 0 gets
// player 2's half.
DuelPlayScript::Half DuelPlayScript::HalfOf(int player) {
    if (player == 0)
        return {textPlayer,
                textScore,
                textQuestion,
                textMessage,
                pad,
                panelFinish,
                textFinishTitle,
                textFinishMessage,
                textFinishQuit,
                textFinishAgain,
                panelCountdown,
                textCountdown,
                panelPaused,
                textPausedTitle,
                textPausedMessage,
                textPausedYes,
                textPausedNo,
                GameController::m_player1};
    return {textPlayer_2,
            textScore_2,
            textQuestion_2,
            textMessage_2,
            pad_2,
            panelFinish_2,
            textFinishTitle_2,
            textFinishMessage_2,
            textFinishQuit_2,
            textFinishAgain_2,
            panelCountdown_2,
            textCountdown_2,
            panelPaused_2,
            textPausedTitle_2,
            textPausedMessage_2,
            textPausedYes_2,
            textPausedNo_2,
            GameController::m_player2};
}

void DuelPlayScript::Awake() {
    SceneControllers found = SceneControllers::Find();
    gameController = found.game;
    languageController = found.language;
}

// The pads are wired before OnRetryButtonClick, because its Reset already works on them.
void DuelPlayScript::Start() {
    SetUpPad(0);
    SetUpPad(1);
    OnRetryButtonClick();
}

// Takes the widget pointers as they stand now, so the layout must have filled them before Start.
// The lambdas capture this and a copy of player, not the local Half objects, which end with this
// call.
void DuelPlayScript::SetUpPad(int player) {
    Half me = HalfOf(player), other = HalfOf(1 - player);
    me.pad.screen = AnswerScreen::Duel;
    me.pad.player = [player] { return player == 0 ? GameController::m_player1 : GameController::m_player2; };
    me.pad.textQuestion = me.textQuestion;
    me.pad.textMessage = me.textMessage;
    // The number to remember goes from both halves at the first digit either player types.
    me.pad.memorizeLines = {me.textQuestion, other.textQuestion};
    me.pad.covers = {me.panelCountdown, me.panelFinish, me.panelPaused};
    // Asks the round member at each call, so the answer stays right after Reset has assigned a new
    // DuelRound to it.
    me.pad.isOpen = [this, player] { return !round.IsLocked(player); };
    me.pad.onAnswer = [this, player](bool correct) { correct ? Correct(player) : Incorrect(player); };
}

void DuelPlayScript::Update() {
    if (engine::Input::GetKeyDown("Escape")) OnPauseClick();
    // A desktop keyboard types on player 1's keypad.
    pad.ReadKeyboard();
}

void DuelPlayScript::OnDestroy() {
    // The question is a member and dies with this object, so the shared pointer must not keep its
    // address. The comparison leaves the pointer alone when it already refers to another question.
    if (OpenQuestion::current == &objQuestion) OpenQuestion::current = nullptr;
}

// ---------------------------------------------------------------- start and reset

void DuelPlayScript::OnRetryButtonClick() {
    Reset();
    StartRoutine(Countdown(GameController::Countdown()));
}

void DuelPlayScript::Reset() {
    GameController::SetQuestionNo(0);
    GameController::SetIsGameStarted(false);
    GameController::SetIsGameOver(false);
    // The winning count and calm mode are read here and kept by the round, so a change to either
    // reaches the rules only at the next Reset. The name and tally lines at the end print this new
    // round and have to come after it.
    round = DuelRound(GameController::MaxQuestion(), AccessOptions::CalmMode());
    round.Reset();
    for (int player = 0; player < 2; ++player) {
        Half h = HalfOf(player);
        h.pad.Reset(GameController::Mode());
        ui::SetText(h.textFinishTitle, "");
        ui::SetText(h.textFinishMessage, "");
        ui::SetText(h.textFinishQuit, ui::T("quit"));
        ui::SetText(h.textFinishAgain, ui::T("again"));
        ui::ShowPausedTexts(h.textPausedTitle, h.textPausedMessage, h.textPausedYes, h.textPausedNo);
    }
    ShowNameLines();
    ShowTallyLines();
}

// Shows p_countdown steps and then "go" for one second. With 3, both halves show 3, 2, 1; that
// takes 3 + 1 = 4 seconds, or 9 + 1 = 10 in calm mode. With 0 the loop is skipped and "go" comes
// at once.
engine::Routine DuelPlayScript::Countdown(int p_countdown) {
    ui::Show(panelCountdown, true);
    ui::Show(panelCountdown_2, true);
    // The race stays a race in calm mode, though a wrong answer locks nobody out; its start comes slowly.
    const double step = AccessOptions::CalmMode() ? 3 : 1;
    for (int i = 0; i < p_countdown; ++i) {
        ui::SetText(textCountdown, std::to_string(p_countdown - i));
        ui::SetText(textCountdown_2, std::to_string(p_countdown - i));
        if (gameController) gameController->PlaySoundFile(GameController::SOUND_COUNTDOWN);
        co_await engine::WaitSeconds{step};
    }
    ui::SetText(textCountdown, ui::T("go"));
    ui::SetText(textCountdown_2, ui::T("go"));
    if (gameController) gameController->PlaySoundFile(GameController::SOUND_COUNTDOWN_START);
    co_await engine::WaitSeconds{1};
    GameController::SetIsGameStarted(true);
    ui::Show(panelCountdown, false);
    ui::Show(panelCountdown_2, false);
    SetNextQuestion();
}

// ---------------------------------------------------------------- questions

void DuelPlayScript::SetNextQuestion() {
    // Locks are lifted for both players before the new question appears, or someone locked out of
    // the last one could not answer this one.
    round.NextQuestion();
    GameController::SetQuestionNo(GameController::QuestionNo() + 1);
    GenerateQuestion();
    // The address is the same for each question, but Win empties the pointer, so it has to be set
    // again for the game that follows.
    OpenQuestion::current = &objQuestion;
}

// Both pads are given the same generated question, which keeps the race even; generating one for
// each half would break that.
void DuelPlayScript::GenerateQuestion() {
    objQuestion.GenerateQuestion(GameController::Mode(), GameController::Level());
    pad.Show(objQuestion);
    pad_2.Show(objQuestion);
}

// ---------------------------------------------------------------- answers

void DuelPlayScript::OnAnswerClick(int optionIndex) { pad.Option(optionIndex); }
void DuelPlayScript::OnAnswer2Click(int optionIndex) { pad_2.Option(optionIndex); }
void DuelPlayScript::OnInputAnswerClick(const std::string& strValue) { pad.Key(strValue); }
void DuelPlayScript::OnInputAnswer2Click(const std::string& strValue) { pad_2.Key(strValue); }

// The round counts the answer first, and a locked player's answer ends here without text, sound or
// score. The name lines are redrawn before the outcome is acted on, so the winning answer is
// counted on screen too.
void DuelPlayScript::Correct(int player) {
    const DuelRound::Outcome outcome = round.Right(player);
    if (outcome == DuelRound::Outcome::Ignored) return;
    Half me = HalfOf(player);
    ShowNameLines();
    ui::SetText(me.textMessage, ui::T("correct"));
    if (gameController) gameController->PlaySoundFile(GameController::SOUND_CORRECT);
    StartResetMessage(player);
    if (outcome == DuelRound::Outcome::Won)
        Win(player);
    else
        SetNextQuestion();
}

// Both halves carry the same title, but each lists its own player first. If player 1 has won 2
// games and player 2 has won 1, the halves read 2:1 and 1:2.
void DuelPlayScript::Win(int player) {
    ShowTallyLines();
    // Names are escaped because these texts carry markup such as <br>; a name containing a tag
    // would otherwise be read as one.
    std::string title = "[" + engine::EscapeRichText(HalfOf(player).name) + " " + ui::T("win") + "]";
    // Player 1's half opens last, so the ring lands there: the desktop keyboard is player 1's.
    for (int side = 1; side >= 0; --side) {
        Half h = HalfOf(side), other = HalfOf(1 - side);
        ui::SetText(h.textFinishTitle, title);
        ui::SetText(h.textFinishMessage, engine::EscapeRichText(h.name) + " vs " + engine::EscapeRichText(other.name) +
                                             "<br>( " + std::to_string(round.Wins(side)) + ":" +
                                             std::to_string(round.Wins(1 - side)) + ")");
        ui::Show(h.panelFinish, true);
    }
    OpenQuestion::current = nullptr;
}

// Outside calm mode the first miss locks the player and leaves the question open for the other;
// the second player's miss gives NextQuestion. In calm mode the outcome is StillOpen each time, so
// only a right answer moves the duel on.
void DuelPlayScript::Incorrect(int player) {
    const DuelRound::Outcome outcome = round.Wrong(player);
    if (outcome == DuelRound::Outcome::Ignored) return;
    Half me = HalfOf(player), other = HalfOf(1 - player);
    ui::SetText(me.textMessage, ui::T("incorrect"));
    if (gameController) gameController->PlaySoundFile(GameController::SOUND_INCORRECT);
    StartResetMessage(player);
    // With both players locked out nobody is left to be shown the answer, so the new question goes
    // up at once.
    if (outcome == DuelRound::Outcome::NextQuestion) {
        SetNextQuestion();
        return;
    }
    // A typed miss that leaves the question open shows the opponent what was expected, once the one who
    // missed is out of it; in a calm duel both are still trying, so it would hand the point over.
    if (IsTyped(GameController::Mode()) && round.IsLocked(player))
        ui::SetText(other.textQuestion, objQuestion.Answer());
}

// Clears the half's "correct" or "incorrect" after half a second; each half has its own routine
// because each clears its own text.
void DuelPlayScript::StartResetMessage(int player) {
    StartRoutine(player == 0 ? ResetMessage(0.5f) : ResetMessage2(0.5f));
}

engine::Routine DuelPlayScript::ResetMessage(float waitTime) {
    co_await engine::WaitSeconds{waitTime};
    ui::SetText(textMessage, "");
}

engine::Routine DuelPlayScript::ResetMessage2(float waitTime) {
    co_await engine::WaitSeconds{waitTime};
    ui::SetText(textMessage_2, "");
}

// Right answers in this game against the winning count: three of ten reads "name (3/10)".
void DuelPlayScript::ShowNameLines() {
    std::string of = "/" + std::to_string(round.WinAt()) + ")";
    ui::SetText(textPlayer,
                engine::EscapeRichText(GameController::m_player1) + " (" + std::to_string(round.Answers(0)) + of);
    ui::SetText(textPlayer_2,
                engine::EscapeRichText(GameController::m_player2) + " (" + std::to_string(round.Answers(1)) + of);
}

// Each half shows its own player's wins first. Wins change only in Reset and on a won game, and
// both paths call this.
void DuelPlayScript::ShowTallyLines() {
    ui::SetText(textScore, std::to_string(round.Wins(0)) + ":" + std::to_string(round.Wins(1)));
    ui::SetText(textScore_2, std::to_string(round.Wins(1)) + ":" + std::to_string(round.Wins(0)));
}

// ---------------------------------------------------------------- finish and pause

void DuelPlayScript::OnFinishAgainClick() {
    ui::Show(panelFinish, false);
    ui::Show(panelFinish_2, false);
    // The next question empties what either player typed.
    round.Again();
    // Redrawn because Again has set the right answers to zero. The tally lines stay, as the games
    // won are kept, and the next game starts without a countdown.
    ShowNameLines();
    SetNextQuestion();
}

// Reached from the finish panel and from a confirmed pause.
void DuelPlayScript::OnFinishQuitClick() {
    // Both players may tap Quit within one frame; the duel is recorded once.
    if (isLeaving) return;
    isLeaving = true;
    // Quitting during the first game leaves no line, since nobody has won yet. A later game broken
    // off adds nothing to the wins recorded.
    if (round.HasHistory())
        GameController::AddDuelHistory(DuelRound::HistoryLine(engine::WallClock::Now(), GameController::m_player1,
                                                              GameController::m_player2, round.Wins(0), round.Wins(1)));
    GameController::GoMainScene();
}

void DuelPlayScript::OnPauseClick() {
    engine::Time::timeScale = 0;
    ui::Show(panelPaused_2, true);
    ui::Show(panelPaused, true); // last, so the ring lands on player 1's half, the keyboard's
}

void DuelPlayScript::OnPausedClick(bool isYes) {
    // Set back before either branch: the time scale is shared by the whole program, so leaving
    // with 0 would carry the pause into the main scene.
    engine::Time::timeScale = 1;
    if (isYes) {
        OnFinishQuitClick();
        return;
    }
    ui::Show(panelPaused, false);
    ui::Show(panelPaused_2, false);
}

} // namespace kalova
