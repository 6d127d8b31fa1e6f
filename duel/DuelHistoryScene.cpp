#include "decor/Decorations.h"
#include "duel/DuelHeader.h"
#include "duel/DuelHistoryScript.h"
#include "duel/DuelScenes.h"
#include "engine/LayoutGroup.h"
#include "state/SharedObjects.h"
#include "ui/Widgets.h"

namespace kalova {

using engine::GameObject;

namespace {

constexpr float kRowHeight = 60, kRowGap = 6;

// A history row: one text, a date line over a result line, on a card of its own.
GameObject& BuildRowTemplate(GameObject& root) {
    GameObject& row = root.AddChild("History Row");
    row.SetRect({0, 0, 500, kRowHeight});
    auto& card = row.AddComponent<engine::Image>(theme::kCard, 14);
    card.shadow = 3;
    card.raycastTarget = false;
    auto& text = row.AddComponent<engine::Text>();
    text.fontSize = 20;
    text.minSize = 12;
    text.color = theme::kInk;
    text.spriteSet = "Images/Dots";
    row.MarkTemplate();
    row.SetActive(false);
    return row;
}

} // namespace

void BuildDuelHistoryScene() {
    AddSharedObjects();
    GameObject& root = ui::ScreenRoot();
    root.AddComponent<engine::ShrinksBack>();
    decor::AddDriftingProps(root);
    auto& history = root.AddComponent<DuelHistoryScript>();
    DuelHeaderTexts header = BuildDuelHeader(root, [&history] { history.OnBackButtonClick(); });
    history.textTitle = header.textTitle;
    history.textUserName = header.textUserName;
    history.textUserCoin = header.textUserCoin;
    history.textDuelPlayer = header.textDuelPlayer;

    history.textCaption =
        &ui::Label(root, "textCaption", {20, kDuelContentTop, 500, 44}, "", theme::kHeadingSize, theme::kHeader);
    history.textCaption->bold = true;

    GameObject& content = root.AddChild("panelContent");
    content.SetRect({20, kDuelContentTop + 52, 500, 10 * kRowHeight + 9 * kRowGap});
    auto& column = content.AddComponent<engine::VerticalLayout>();
    column.spacing = kRowGap;
    history.panelContent = &content;
    history.rowTemplate = &BuildRowTemplate(root);
}

} // namespace kalova
