/*
 * Shows the daily goal as a line of progress and lets it be changed in a dialog. The panel keeps
 * no copy of the goal: each showing loads it from the PreferenceStore, and each change loads,
 * adjusts, saves and shows again. Progress comes from AnswerLog, whose facts may arrive late, so
 * the first showing waits for them in a routine. The two builders fill in the panel's pointers and
 * tie the buttons to its handlers.
 */
#include "menu/DailyGoalPanel.h"

#include "engine/Log.h"
#include "engine/PreferenceStore.h"
#include "engine/WallClock.h"
#include "progress/AnswerLog.h"
#include "ui/LocalizedText.h"
#include "ui/Texts.h"
#include "ui/Theme.h"
#include "ui/Widgets.h"

namespace kalova {

void DailyGoalPanel::Start() { StartRoutine(ShowWhenRead()); }

engine::Routine DailyGoalPanel::ShowWhenRead() {
    // With no log the wait is skipped and the goal is shown at once. Otherwise the routine looks
    // every 0.05 seconds, twenty times a second, and gives way in between so the menu keeps
    // running.
    AnswerLog* log = AnswerLog::Current();
    // The reading thread always ends with an answer, an empty one when the file cannot be read.
    while (log && !log->FactsReady()) co_await engine::WaitSeconds{0.05f};
    ShowGoal();
}

void DailyGoalPanel::ShowGoal() {
    AnswerLog* log = AnswerLog::Current();
    const DailyGoal goal = LoadDailyGoal(engine::PreferenceStore::Current());
    const std::string& language = LanguageController::Language();
    ui::SetText(textGoalAmount, GoalAmountText(goal, language));
    // The button names the unit a tap switches to, not the one in use: a goal in answers offers
    // minutes.
    ui::SetText(textGoalKind, ui::T(goal.kind == DailyGoal::Kind::Answers ? "goal_count_minutes" : "goal_count_answers"));
    // The dialog's amount and unit are already set by now, so they work without the log; only the
    // progress line is left as it was.
    if (!log || !log->FactsReady()) return;
    const GoalProgress progress = ProgressTowards(goal, log->Facts(), DayOf(engine::WallClock::Now()));
    ui::SetText(textGoal, GoalProgressText(goal, progress, language));
    if (textGoal) textGoal->color = progress.Reached() ? theme::kTeal : theme::kInkSoft;
}

void DailyGoalPanel::OnGoalClick() {
    if (AnswerLog* log = AnswerLog::Current()) log->Facts(); // a tap may wait for what the line shows
    ShowGoal();
    ui::Show(panelGoal, true);
}

void DailyGoalPanel::Keep(const DailyGoal& goal) {
    if (!SaveDailyGoal(engine::PreferenceStore::Current(), goal)) engine::Log::Write("daily goal: not kept");
    // Reads the goal back from the store, so after a failed save the dialog shows what the store
    // returns, not the goal passed in.
    ShowGoal();
}

void DailyGoalPanel::OnGoalStepClick(int steps) { Keep(LoadDailyGoal(engine::PreferenceStore::Current()).By(steps)); }

void DailyGoalPanel::OnGoalKindClick() { Keep(LoadDailyGoal(engine::PreferenceStore::Current()).Switched()); }

void BuildDailyGoalLine(engine::GameObject& root, DailyGoalPanel& panel, engine::Rect line) {
    // The handler holds the panel by reference, so the panel has to live as long as the button.
    auto goalLine = ui::CaptionButton(root, "textGoal", line, {0, 0, 0, 0}, [&panel] { panel.OnGoalClick(); }, 19);
    panel.textGoal = &goalLine.caption;
    panel.textGoal->bold = false;
}

void BuildDailyGoalDialog(engine::GameObject& root, DailyGoalPanel& panel) {
    auto dialog = ui::MakeDialog(root, "panelGoal", 400);
    panel.panelGoal = &dialog.panel;
    panel.textGoalTitle =
        &ui::Label(dialog.card, "textGoalTitle", {20, 20, 420, 50}, "", theme::kHeadingSize, theme::kHeader);
    panel.textGoalTitle->bold = true;
    ui::Localize(*panel.textGoalTitle, "goal_title");
    // Plus and minus are the same in both languages, so these captions are set directly and not
    // through Localize.
    ui::CaptionButton(dialog.card, "textGoalLess", {40, 96, 70, 70}, theme::kBlue, [&panel] { panel.OnGoalStepClick(-1); })
        .caption.SetText("\u2212");
    panel.textGoalAmount =
        &ui::Label(dialog.card, "textGoalAmount", {120, 96, 220, 70}, "", theme::kHeadingSize, theme::kInk);
    panel.textGoalAmount->bold = true;
    ui::CaptionButton(dialog.card, "textGoalMore", {350, 96, 70, 70}, theme::kBlue, [&panel] { panel.OnGoalStepClick(1); })
        .caption.SetText("+");
    panel.textGoalKind = &ui::CaptionButton(dialog.card, "textGoalKind", {90, 186, 280, 60}, theme::kPurple,
                                            [&panel] { panel.OnGoalKindClick(); }, 22)
                              .caption;
    ui::Localize(ui::Label(dialog.card, "textGoalHint", {30, 256, 400, 50}, "", theme::kSmallSize, theme::kInkSoft),
                 "goal_hint");
    ui::CloseButton(dialog);
}

} // namespace kalova
