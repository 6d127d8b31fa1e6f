#include "decor/Decorations.h"
#include "engine/LayoutGroup.h"
#include "single/SingleLevelScript.h"
#include "single/SingleScenes.h"
#include "single/SingleWidgets.h"
#include "state/GameController.h"
#include "state/SharedObjects.h"
#include "ui/Widgets.h"

namespace kalova {
namespace {

using engine::GameObject;
using engine::HAlign;

constexpr float kCellWidth = 243, kCellHeight = 96, kGap = 14;

// The level button every list entry is copied from: "Text Level" over "Text Score".
GameObject& BuildButtonTemplate(GameObject& root, engine::Color color) {
    GameObject& button = root.AddChild("Level Button");
    button.SetRect({0, 0, kCellWidth, kCellHeight});
    button.AddComponent<engine::Image>(color, theme::kRadius).shadow = 4;
    button.AddComponent<engine::Button>();
    auto& level = ui::Label(button, "Text Level", {12, 10, kCellWidth - 24, 44}, "", 28, theme::kWhite);
    level.bold = true;
    ui::Label(button, "Text Score", {12, 54, kCellWidth - 24, 30}, "", theme::kSmallSize, theme::kWhite.WithAlpha(235));
    button.MarkTemplate();
    button.SetActive(false);
    return button;
}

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
    root.AddComponent<engine::ShrinksBack>();
    decor::AddDriftingProps(root);
    auto& screen = root.AddComponent<SingleLevelScript>();

    single::HeaderTexts header = single::BuildHeader(
        root, [&screen] { screen.OnBackButtonClick(); }, "textUserName", "textUserCoin",
        [&screen] { ui::Show(screen.panelPlayerInfo, true); });
    screen.textTitle = header.textTitle;
    screen.textUserName = header.textUserName;
    screen.textUserCoin = header.textUserCoin;

    GameObject& caption = ui::Card(root, "Caption", {20, single::kContentTop, 500, 78});
    caption.GetComponent<engine::Image>()->raycastTarget = false;
    screen.textCaption = &ui::Label(caption, "textCaption", {16, 4, 468, 70}, "", theme::kBodySize, theme::kHeader);
    screen.textCaption->bold = true;
    screen.textSelect = &ui::Label(root, "textSelect", {20, single::kContentTop + 90, 500, 44}, "", theme::kHeadingSize,
                                   theme::kHeader);
    screen.textSelect->bold = true;

    GameObject& content = root.AddChild("panelContent");
    content.SetRect({20, single::kContentTop + 144, 500, 5 * kCellHeight + 4 * kGap});
    auto& grid = content.AddComponent<engine::GridLayout>();
    grid.columns = 2;
    grid.cellSize = {kCellWidth, kCellHeight};
    grid.spacing = {kGap, kGap};
    screen.panelContent = &content;
    screen.buttonTemplate = &BuildButtonTemplate(root, single::ModeColor(GameController::intMode));

    BuildLockedDialog(root, screen);
    ui::PlayerInfoDialog names = ui::BuildPlayerInfoDialog(root, [&screen] { screen.OnChangeNameClick(); });
    screen.panelPlayerInfo = names.panelPlayerInfo;
    screen.inputUserName = names.inputUserName;
    screen.textPlayerInfo_Title = names.textPlayerInfo_Title;
    screen.textPlayerInfo_Name = names.textPlayerInfo_Name;
    screen.textChangeName = names.textChangeName;
}

} // namespace kalova
