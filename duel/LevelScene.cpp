/*
 * Builds the duel's level screen: the shared header, a heading, an empty panel sized for the level
 * grid, a button template and the dialog for a locked level. The widgets are stored in a
 * DuelLevelScript, which also receives the back and unlock taps. The grid, its panel and the
 * template share one cell size, so a change to it reaches all three.
 */
#include "decor/Decorations.h"
#include "duel/DuelHeader.h"
#include "duel/DuelLevelScript.h"
#include "duel/DuelScenes.h"
#include "engine/TextScale.h"
#include "state/SharedObjects.h"
#include "ui/LevelButtons.h"
#include "ui/Widgets.h"

namespace kalova {
namespace {

using engine::GameObject;

constexpr float kCellWidth = 228, kCellHeight = 104;
// Sets the height of the content panel, which has to have room for all the levels.
constexpr int kLevelCount = 10;

// The OK and unlock buttons share one place, and the component keeps the unlock button's object as
// well as its caption, so that the whole button can be hidden.
void BuildLockedDialog(GameObject& root, DuelLevelScript& level) {
    auto dialog = ui::MakeDialog(root, "panelLocked", 370);
    level.panelLocked = &dialog.panel;
    level.textLockedTitle =
        &ui::Label(dialog.card, "textLockedTitle", {60, 20, 340, 50}, "", theme::kHeadingSize, theme::kHeader);
    level.textLockedTitle->bold = true;
    GameObject& lock = dialog.card.AddChild("Lock Badge");
    lock.SetRect({194, 80, 72, 72});
    lock.AddComponent<engine::Image>(theme::kHeader, 36).raycastTarget = false;
    GameObject& picture = lock.AddChild("Lock");
    // 18 + 36 + 18 fills the badge's 72, which centres the lock in it.
    picture.SetRect({18, 18, 36, 36});
    picture.AddComponent<engine::Image>().SetSprite("Images/Icons/Lock");
    level.textLockedMessage =
        &ui::Label(dialog.card, "textLockedMessage", {30, 160, 400, 80}, "", theme::kBodySize, theme::kInk);

    // Without enough coins the unlock button is hidden and an OK in its place closes the dialog.
    GameObject* panel = &dialog.panel;
    ui::CaptionButton(dialog.card, "textLockedOk", {100, 262, 260, 76}, theme::kBlue, [panel] {
        panel->SetActive(false);
    }).caption.SetText("OK");
    // Larger type widens the button for the caption and the price beside it.
    const float wider = engine::TextScale::Get() > 1 ? 40 : 0;
    // Spans 100 to 360 like the OK button, or 60 to 400 with larger type, so it covers OK
    // completely whenever it is shown.
    auto unlock = ui::CaptionButton(dialog.card, "textLockedUnlock", {100 - wider, 262, 260 + 2 * wider, 76},
                                    theme::kTeal, [&level] { level.OnLevelUnlockClick(); });
    level.buttonLockedUnlock = &unlock.object;
    level.textLockedUnlock = &unlock.caption;
    // The price rides on the unlock button, so it goes away with it.
    unlock.caption.gameObject().SetRect({16, 0, 140 + wider / 2, 76});
    // From left to right at normal size: caption 16 to 156, coin 160 to 198, price 200 to 252 of
    // 260. With larger type: 16 to 176, 180 to 218 and 220 to 332 of 340. Both leave 8 at the
    // right, so a change to one width has to be carried through the others.
    GameObject& coin = unlock.object.AddChild("Coin");
    coin.SetRect({160 + wider / 2, 19, 38, 38});
    coin.AddComponent<engine::Image>().SetSprite("Images/Icons/Coin");
    coin.GetComponent<engine::Image>()->raycastTarget = false;
    auto& price = ui::Label(unlock.object, "Price", {200 + wider / 2, 0, 52 + wider * 1.5f, 76},
                            std::to_string(DuelLevelScript::kUnlockPrice), theme::kBodySize, theme::kWhite,
                            engine::HAlign::Left);
    price.bold = true;

    ui::IconButton(
        dialog.card, "buttonCloseLocked", {400, 14, 46, 46}, "Images/Icons/Close", [panel] { panel->SetActive(false); },
        theme::kGrey);
}

} // namespace

void BuildLevelScene() {
    AddSharedObjects();
    GameObject& root = ui::ScreenRoot();
    decor::AddDriftingProps(root);
    auto& level = root.AddComponent<DuelLevelScript>();
    DuelHeaderTexts header = BuildDuelHeader(root, [&level] { level.OnBackButtonClick(); });
    level.textTitle = header.textTitle;
    level.textUserName = header.textUserName;
    level.textUserCoin = header.textUserCoin;
    level.textDuelPlayer = header.textDuelPlayer;

    // "Pilih Tingkat Kesulitan" takes two lines at larger sizes.
    const bool larger = engine::TextScale::Get() > 1;
    // Two lines of heading at larger sizes, one line of 46 otherwise; the panel below starts from
    // this height, so it moves down with the heading.
    const engine::Rect select{20, DuelContentTop(), 500, larger ? 2 * ui::Grown(37.5f) : 46};
    level.textSelect = &ui::Label(root, "textSelect", select, "", theme::kHeadingSize, theme::kHeader);
    level.textSelect->bold = true;

    const ui::LevelGrid list({kCellWidth, kCellHeight}, {20, 18}, 500, 28);
    GameObject& content = root.AddChild("panelContent");
    // The gap under the heading shrinks from 16 to 6 with larger type, winning back some of the
    // height the second line takes.
    content.SetRect({20, select.y + select.h + (larger ? 6 : 16), 500, list.Height(kLevelCount)});
    list.ArrangeIn(content);
    level.panelContent = &content;
    // Made from the grid's own cell size and kept outside the content panel, so it takes no place
    // among the levels.
    level.buttonTemplate = &ui::LockableLevelButtonTemplate(root, list.cell, 28);

    BuildLockedDialog(root, level);
}

} // namespace kalova
