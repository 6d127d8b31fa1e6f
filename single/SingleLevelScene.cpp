/*
 * Builds the level screen from top to bottom, each block placed from the bottom edge of the one
 * above, so a taller caption pushes the heading and the list down. The script component is created
 * first, and every part built after it stores its pointers there for the script to fill with text
 * later. The level buttons are not made here: only a hidden template and a panel of the right
 * height are, and SingleLevelScript::LoadLevels copies the one into the other. The question mode
 * must be chosen before the build, because it sets the button colour and the score array that
 * sizes the list.
 */
#include "decor/Decorations.h"
#include <algorithm>
#include <cmath>
#include "engine/TextScale.h"
#include "single/SingleLevelScript.h"
#include "single/SingleScenes.h"
#include "single/SingleWidgets.h"
#include "state/GameController.h"
#include "state/SharedObjects.h"
#include "ui/LevelButtons.h"
#include "ui/Widgets.h"

namespace kalova {
namespace {

using engine::GameObject;
using engine::HAlign;
using engine::Rect;

// Two cells and one gap fill the 500-wide list exactly: 243 + 14 + 243 = 500. Changing one of
// these widths means changing the others or the panel.
constexpr float kCellWidth = 243, kCellHeight = 96, kGap = 14;

// The level button every list entry is copied from: "Text Level" with "Text Score".
GameObject& BuildButtonTemplate(GameObject& root, engine::Color color, const ui::LevelGrid& list) {
    GameObject& button = root.AddChild("Level Button");
    button.SetRect({0, 0, list.cell.x, list.cell.y});
    // The corner radius is capped at half the height, so a low bar gets round ends and not a
    // radius larger than it can hold.
    button.AddComponent<engine::Image>(color, std::min(theme::kRadius, list.cell.y / 2)).shadow = 4;
    button.AddComponent<engine::Button>();
    // In the bar layout the name takes a left column that grows with the text size and the score
    // gets the rest. The score starts at 24 + name and is cell.x - name - 40 wide, so it ends 16
    // short of the right edge, matching the 16 on the left. In the cell layout the two are stacked
    // instead, at 10 to 54 and 54 to 84 of the 96.
    const float name = ui::Grown(180);
    auto& level = ui::Label(button, "Text Level", list.bars ? Rect{16, 0, name, list.cell.y} : Rect{12, 10, kCellWidth - 24, 44},
                            "", 28, theme::kWhite, list.bars ? HAlign::Left : HAlign::Center);
    level.bold = true;
    auto& score = ui::Label(button, "Text Score",
                            list.bars ? Rect{24 + name, 0, list.cell.x - name - 40, list.cell.y} : Rect{12, 54, kCellWidth - 24, 30},
                            "", theme::kSmallSize, theme::kWhite.WithAlpha(235), list.bars ? HAlign::Right : HAlign::Center);
    score.minSize = 12; // a best of many digits fits its button
    button.MarkTemplate();
    // The template stays inactive so it never shows as a level itself; LoadLevels switches each
    // copy on.
    button.SetActive(false);
    return button;
}

// Both texts start empty and are filled by SingleLevelScript::LoadLanguage, so the pointers must
// be stored here.
void BuildLockedDialog(GameObject& root, SingleLevelScript& screen) {
    auto dialog = ui::MakeDialog(root, "panelLocked", 360);
    screen.panelLocked = &dialog.panel;
    screen.textLockedTitle =
        &ui::Label(dialog.card, "textLockedTitle", {20, 20, 420, 50}, "", theme::kHeadingSize, theme::kHeader);
    screen.textLockedTitle->bold = true;
    ui::Badge(dialog.card, "Badge", {194, 80, 72, 72}, theme::kHeader, "Images/Icons/Lock");
    screen.textLockedMessage =
        &ui::Label(dialog.card, "textLockedMessage", {30, 160, 400, 80}, "", theme::kBodySize, theme::kInk);
    ui::CloseButton(dialog);
}

} // namespace

void BuildSingleLevelScene() {
    AddSharedObjects();
    GameObject& root = ui::ScreenRoot();
    decor::AddDriftingProps(root);
    auto& screen = root.AddComponent<SingleLevelScript>();

    // The handlers refer to the component itself, so they work after this function returns for as
    // long as the component lives. panelPlayerInfo is still null at this point; it is read at the
    // press, by which time the dialog below has been built.
    single::HeaderTexts header = single::BuildHeader(
        root, [&screen] { screen.OnBackButtonClick(); }, "textUserName", "textUserCoin",
        [&screen] { ui::Show(screen.panelPlayerInfo, true); });
    screen.textTitle = header.textTitle;
    screen.textUserName = header.textUserName;
    screen.textUserCoin = header.textUserCoin;

    // The mode and the total on two lines, the card as wide as the screen allows at larger text sizes.
    const bool larger = engine::TextScale::Get() > 1;
    const Rect captionRect{larger ? 10.f : 20.f, single::ContentTop(), larger ? 520.f : 500.f,
                           std::max(78.f, 2 * ui::Grown(30) + 8)};
    // The label inside is 8 lower than the card, which is why 8 is added to the two lines: if
    // Grown(30) gives 45, the card is 98 high and the label 90. Small text keeps the minimum of
    // 78.
    GameObject& caption = ui::Card(root, "Caption", captionRect);
    caption.GetComponent<engine::Image>()->raycastTarget = false;
    screen.textCaption = &ui::Label(caption, "textCaption", {16, 4, captionRect.w - 32, captionRect.h - 8}, "",
                                    theme::kBodySize, theme::kHeader);
    screen.textCaption->bold = true;
    // "Pilih Tingkat Kesulitan" takes two lines at larger sizes.
    const Rect select{20, captionRect.y + captionRect.h + (larger ? 6 : 12), 500,
                      larger ? 2 * std::round(37.5f * engine::TextScale::Get()) : 44};
    // At a text scale of 1.5 this box is 2 * round(56.25) = 112 high, against 44 at normal size.
    screen.textSelect = &ui::Label(root, "textSelect", select, "", theme::kHeadingSize, theme::kHeader);
    screen.textSelect->bold = true;

    const ui::LevelGrid list({kCellWidth, kCellHeight}, {kGap, kGap}, 500, 28);
    GameObject& content = root.AddChild("panelContent");
    // The height comes from the same score array LoadLevels loops over, so there is room for
    // exactly as many buttons as it adds.
    content.SetRect({20, select.y + select.h + (larger ? 6 : 10), 500, list.Height(int(GameController::ScoreCurrent().size()))});
    list.ArrangeIn(content);
    screen.panelContent = &content;
    screen.buttonTemplate = &BuildButtonTemplate(root, single::ModeColor(GameController::intMode), list);

    // The dialogs are added after the list so that they lie over it.
    BuildLockedDialog(root, screen);
    ui::PlayerInfoDialog names = ui::BuildPlayerInfoDialog(root, [&screen] { screen.OnChangeNameClick(); });
    screen.panelPlayerInfo = names.panelPlayerInfo;
    screen.inputUserName = names.inputUserName;
    screen.textPlayerInfo_Title = names.textPlayerInfo_Title;
    screen.textPlayerInfo_Name = names.textPlayerInfo_Name;
    screen.textChangeName = names.textChangeName;
}

} // namespace kalova
