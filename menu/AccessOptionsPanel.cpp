/*
 * Builds a dialog of four settings and keeps its controls in step with AccessOptions. The builder
 * places the labels empty, ties each control to a setter and ends with LoadLanguage, which fills
 * in the words and the stored values. From then on a player's change goes from the control's
 * listener straight to AccessOptions, and LoadLanguage can run again whenever the words or values
 * need refreshing.
 */
#include "menu/AccessOptionsPanel.h"

#include "engine/TextScale.h"
#include "state/AccessOptions.h"
#include "ui/Texts.h"
#include "ui/Widgets.h"

namespace kalova {
namespace {

using engine::GameObject;
using engine::HAlign;

constexpr float kRowTop = 84;
// Row n starts at 84 + 96 * n, so the three switches are at 84, 180 and 276 and the text size is
// at 372.
constexpr float kRowHeight = 96;

struct Row {
    engine::Text* caption;
    engine::Text* note;
};

// A caption beside the row's control, over a note as wide as the card, so larger type has room to grow.
Row RowLabels(GameObject& card, const std::string& name, int index) {
    // Within a row the caption ends at y + 56 and the note runs from y + 58 to y + 94, two units
    // short of the next row. The caption also stops at x 318, clear of the switch at 330, so a
    // larger box here would overlap a neighbour.
    const float y = kRowTop + kRowHeight * float(index);
    engine::Text& caption =
        ui::Label(card, name, {28, y + 6, 290, 50}, "", theme::kBodySize, theme::kInk, HAlign::Left);
    caption.bold = true;
    caption.minSize = theme::kSmallSize;
    engine::Text& note =
        ui::Label(card, name + "2", {28, y + 58, 404, 36}, "", theme::kSmallSize, theme::kInkSoft, HAlign::Left);
    note.minSize = 14;
    return {&caption, &note};
}

engine::Toggle& Switch(GameObject& card, const std::string& name, int index, std::function<void(bool)> onChange) {
    GameObject& o = card.AddChild(name);
    o.SetRect({330, kRowTop + kRowHeight * float(index) + 6, 100, 50});
    auto& toggle = o.AddComponent<engine::Toggle>();
    toggle.onColor = theme::kTeal;
    toggle.offColor = theme::kInkSoft;
    // The listener is in place before the stored value is set, so any later refresh has to use the
    // call that does not notify.
    toggle.AddListener(std::move(onChange));
    return toggle;
}

} // namespace

void AccessOptionsPanel::LoadLanguage() {
    ui::SetText(textMoreOptions, ui::T("more_options"));
    ui::SetText(textCalmMode, ui::T("calm_mode"));
    ui::SetText(textCalmMode2, ui::T("calm_mode2"));
    ui::SetText(textReadAloud, ui::T("read_aloud"));
    ui::SetText(textReadAloud2, ui::T("read_aloud2"));
    ui::SetText(textShapes, ui::T("shapes"));
    ui::SetText(textShapes2, ui::T("shapes2"));
    ui::SetText(textTextSize, ui::T("text_size"));
    // Set without notifying, or showing a stored value would call the listener and store it again
    // as if the player had changed it.
    if (toggleCalmMode) toggleCalmMode->SetIsOnWithoutNotify(AccessOptions::CalmMode());
    if (toggleReadAloud) toggleReadAloud->SetIsOnWithoutNotify(AccessOptions::ReadAloud());
    if (toggleShapes) toggleShapes->SetIsOnWithoutNotify(AccessOptions::Shapes());
    if (dropdownTextSize) {
        // Cleared first, because a second run in another language would otherwise add three more
        // names below the old ones.
        dropdownTextSize->ClearOptions();
        dropdownTextSize->AddOptions({ui::T("text_normal"), ui::T("text_large"), ui::T("text_largest")});
        // The position in the list is the TextSize value, here and in the dropdown's listener, so
        // the three names must stay in the order of that enum.
        dropdownTextSize->SetValueWithoutNotify(int(AccessOptions::Size()));
    }
}

AccessOptionsPanel& BuildAccessOptions(GameObject& root, GameObject& card, engine::Rect opener) {
    // The height follows from the rows: 84 + 4 * 96 + 104 = 572, so a fifth row means raising the
    // 4.
    auto dialog = ui::MakeDialog(root, "panelMoreOptions", kRowTop + 4 * kRowHeight + 104);
    auto& panel = dialog.panel.AddComponent<AccessOptionsPanel>();
    panel.textMoreOptions =
        &ui::Label(dialog.card, "textMoreOptions", {20, 20, 420, 50}, "", theme::kHeadingSize, theme::kHeader);
    panel.textMoreOptions->bold = true;

    Row calm = RowLabels(dialog.card, "textCalmMode", 0);
    panel.textCalmMode = calm.caption;
    panel.textCalmMode2 = calm.note;
    panel.toggleCalmMode = &Switch(dialog.card, "toggleCalmMode", 0, [](bool on) { AccessOptions::SetCalmMode(on); });

    Row aloud = RowLabels(dialog.card, "textReadAloud", 1);
    panel.textReadAloud = aloud.caption;
    panel.textReadAloud2 = aloud.note;
    panel.toggleReadAloud =
        &Switch(dialog.card, "toggleReadAloud", 1, [](bool on) { AccessOptions::SetReadAloud(on); });

    Row shapes = RowLabels(dialog.card, "textShapes", 2);
    panel.textShapes = shapes.caption;
    panel.textShapes2 = shapes.note;
    panel.toggleShapes = &Switch(dialog.card, "toggleShapes", 2, [](bool on) { AccessOptions::SetShapes(on); });

    const float sizeY = kRowTop + kRowHeight * 3;
    panel.textTextSize = &ui::Label(dialog.card, "textTextSize", {28, sizeY + 18, 200, 50}, "", theme::kBodySize,
                                    theme::kInk, HAlign::Left);
    panel.textTextSize->bold = true;
    panel.dropdownTextSize = &ui::DropdownField(dialog.card, "dropdownTextSize", {230, sizeY + 16, 200, 56});
    panel.dropdownTextSize->AddListener([](int size) {
        AccessOptions::SetSize(TextSize(size));
        // Runs after SetSize, since the scale is worked out from the size just stored.
        engine::TextScale::Set(AccessOptions::TextScale());
    });
    ui::CloseButton(dialog);
    panel.LoadLanguage();

    // The button's handler keeps this pointer by value, because the local dialog is gone by the
    // time it is tapped.
    GameObject* shown = &dialog.panel;
    ui::IconButton(
        card, "buttonMoreOptions", opener, "Images/Icons/Gear", [shown] { ui::Show(shown, true); }, theme::kPurple);
    return panel;
}

} // namespace kalova
