#include "decor/Decorations.h"
#include "duel/DuelHeader.h"
#include "duel/DuelHistoryScript.h"
#include "duel/DuelScenes.h"
#include <algorithm>
#include "engine/LayoutGroup.h"
#include "engine/Platform.h"
#include "engine/ScrollArea.h"
#include "state/SharedObjects.h"
#include "ui/Widgets.h"

namespace kalova {

using engine::GameObject;

namespace {

constexpr float kRowHeight = 60, kRowGap = 6;

// A row holds its two lines at the text size in use.
float RowHeight() { return ui::Grown(kRowHeight); }

// A history row: one text, a date line over a result line, on a card of its own.
GameObject& BuildRowTemplate(GameObject& root) {
    GameObject& row = root.AddChild("History Row");
    row.SetRect({0, 0, 500, RowHeight()});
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
    decor::AddDriftingProps(root);
    auto& history = root.AddComponent<DuelHistoryScript>();
    DuelHeaderTexts header = BuildDuelHeader(root, [&history] { history.OnBackButtonClick(); });
    history.textTitle = header.textTitle;
    history.textUserName = header.textUserName;
    history.textUserCoin = header.textUserCoin;
    history.textDuelPlayer = header.textDuelPlayer;

    const engine::Rect caption{20, DuelContentTop(), 500, std::max(44.f, ui::Grown(37.5f) + 2)};
    history.textCaption = &ui::Label(root, "textCaption", caption, "", theme::kHeadingSize, theme::kHeader);
    history.textCaption->bold = true;

    // Larger rows make the ten duels taller than the screen: they are on a page that scrolls.
    const float top = caption.y + caption.h + 8;
    GameObject& window = root.AddChild("scrollHistory");
    window.SetRect({0, top, engine::kLogicalWidth, engine::kLogicalHeight - top});
    window.AddComponent<engine::ScrollArea>();
    GameObject& content = window.AddChild("panelContent");
    content.SetRect({20, 0, 500, 10 * (RowHeight() + kRowGap) - kRowGap});
    auto& column = content.AddComponent<engine::VerticalLayout>();
    column.spacing = kRowGap;
    history.panelContent = &content;
    history.rowTemplate = &BuildRowTemplate(root);
}

} // namespace kalova
