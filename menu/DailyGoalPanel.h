#pragma once
// The daily goal on the menu: a line under the title with today's progress
// and the days in a row, and behind it the dialog where a parent sets the
// goal, in answers or in minutes a day.
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/Text.h"
#include "progress/DailyGoal.h"

namespace kalova {

class DailyGoalPanel : public engine::ComponentOf<DailyGoalPanel> {
public:
    // Layout references.
    engine::Text* textGoal = nullptr;
    engine::GameObject* panelGoal = nullptr;
    engine::Text *textGoalTitle = nullptr, *textGoalAmount = nullptr, *textGoalKind = nullptr;

    void Start() override;

    void OnGoalClick();
    // -1 a step less, +1 a step more.
    void OnGoalStepClick(int steps);
    void OnGoalKindClick();

private:
    void Keep(const DailyGoal& goal);
    void ShowGoal();
    // The answers are read by a thread at start: the line follows once they are.
    engine::Routine ShowWhenRead();
};

// The line at `line` on `root`, and the dialog (over the screen's other
// controls, so made after them), for `panel`, a component of root.
void BuildDailyGoalLine(engine::GameObject& root, DailyGoalPanel& panel, engine::Rect line);
void BuildDailyGoalDialog(engine::GameObject& root, DailyGoalPanel& panel);

} // namespace kalova
