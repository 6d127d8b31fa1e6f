/*
 * Builds the answer controls of a play screen as four panels laid over the same area, and switches
 * between them by question mode. BuildAnswerPanels makes all the panels once and records pointers
 * to their widgets in an AnswerPanels. It sets no visibility on the panels itself, so ShowFor has
 * to run before a question is put to the player. Taps leave through the two handlers passed in:
 * option numbers through one, key strings through the other.
 */
#include "ui/AnswerPanels.h"
#include "ui/AnswerShapes.h"
#include "ui/Widgets.h"

namespace kalova::ui {

using engine::GameObject;
using engine::Rect;

// Every panel is set on each call, so the one of the previous mode goes away without being
// remembered.
void AnswerPanels::ShowFor(QuestionMode mode) const {
    Show(panelChoice, mode == QuestionMode::Choice);
    Show(panelInput, IsTyped(mode));
    Show(panelTrueFalse, mode == QuestionMode::TrueFalse);
    Show(panelBigger, mode == QuestionMode::BiggerSmaller);
}

namespace {

GameObject& PanelIn(GameObject& parent, const std::string& name, Rect area) {
    GameObject& panel = parent.AddChild(name);
    panel.SetRect(area);
    return panel;
}

engine::Text& OptionButton(GameObject& panel, const std::string& caption, Rect rect, engine::Color color,
                           const std::function<void(int)>& onOption, int option, GameObject** made = nullptr) {
    // The handler and the number are captured by value, because the press comes long after the
    // builder has returned.
    auto button = CaptionButton(
        panel, caption, rect, color, [onOption, option] { onOption(option); }, 34);
    if (made) *made = &button.object;
    return button.caption;
}

} // namespace

AnswerPanels BuildAnswerPanels(GameObject& parent, Rect area, std::function<void(int)> onOption,
                               std::function<void(const std::string&)> onKey, const std::string& suffix) {
    AnswerPanels p;
    // Children are placed relative to their panel, so the inner area starts at 0, 0 whatever the
    // panel's own position.
    Rect inner{0, 0, area.w, area.h};
    const float gap = 14;

    // Four choices in a 2 x 2 grid, A B over C D.
    GameObject& choice = PanelIn(parent, "panelChoice" + suffix, area);
    p.panelChoice = &choice;
    // One gap is taken off before halving: an area 460 wide gives columns of (460 - 14) / 2 = 223.
    float cw = (area.w - gap) / 2, ch = (area.h - gap) / 2;
    const engine::Color colors[] = {theme::kBlue, theme::kOrange, theme::kTeal, theme::kPurple};
    engine::Text** texts[] = {&p.textA, &p.textB, &p.textC, &p.textD};
    GameObject** buttons[] = {&p.buttonA, &p.buttonB, &p.buttonC, &p.buttonD};
    const char* letters[] = {"A", "B", "C", "D"};
    for (int i = 0; i < 4; ++i) {
        // The remainder picks the column and the quotient the row: i = 2 gives column 0, row 1,
        // which puts C under A.
        Rect r{float(i % 2) * (cw + gap), float(i / 2) * (ch + gap), cw, ch};
        *texts[i] =
            &OptionButton(choice, std::string("text") + letters[i] + suffix, r, colors[i], onOption, i, buttons[i]);
    }

    // Has to follow the loop: it reads buttonA to buttonD and silently skips those still null.
    AddAnswerShapes(p);

    // onKey is used for the last time here and may be moved; onOption is still needed by the
    // panels below.
    p.panelInput = &Keypad(parent, "panelInput" + suffix, area, std::move(onKey), suffix);

    // True over False: each answer is a word on its own, never a colour alone.
    GameObject& tf = PanelIn(parent, "panelTrueFalse" + suffix, area);
    p.panelTrueFalse = &tf;
    float th = (inner.h - gap) / 2;
    p.textTrue = &OptionButton(tf, "textTrue" + suffix, {0, 0, inner.w, th}, theme::kTeal, onOption, 0);
    p.textFalse = &OptionButton(tf, "textFalse" + suffix, {0, th + gap, inner.w, th}, theme::kPink, onOption, 1);

    GameObject& bigger = PanelIn(parent, "panelBigger" + suffix, area);
    p.panelBigger = &bigger;
    // Three rows share the height with two gaps: 328 gives rows of 100 with tops at 0, 114 and
    // 228.
    float bh = (inner.h - 2 * gap) / 3;
    p.textBigger = &OptionButton(bigger, "textBigger" + suffix, {0, 0, inner.w, bh}, theme::kBlue, onOption, 0);
    p.textEqual = &OptionButton(bigger, "textEqual" + suffix, {0, bh + gap, inner.w, bh}, theme::kPurple, onOption, 1);
    p.textSmaller =
        &OptionButton(bigger, "textSmaller" + suffix, {0, 2 * (bh + gap), inner.w, bh}, theme::kOrange, onOption, 2);
    return p;
}

} // namespace kalova::ui
