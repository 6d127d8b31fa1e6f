#include "menu/ServiceScreens.h"
#include "engine/Leaderboard.h"
#include "engine/RichText.h"
#include "engine/SceneManager.h"
#include "locale/NumberFormat.h"
#include "state/GameController.h"
#include "ui/Texts.h"
#include "ui/Widgets.h"

namespace kalova {
namespace {

using engine::Rect;

struct Sheet {
    engine::GameObject& panel;
    engine::GameObject& card;
};

// A full-screen sheet of the game service with a title and a close button.
Sheet MakeSheet(const std::string& name, const std::string& title, const std::string& icon, engine::Color plate) {
    engine::GameObject& root = engine::SceneManager::CreateObject(name + " Root");
    root.SetRect({0, 0, 540, 960});
    auto dialog = ui::MakeDialog(root, name, 800, 480);
    dialog.panel.SetActive(true);
    ui::Label(dialog.card, "textServiceTitle", {80, 20, 320, 60}, title, theme::kHeadingSize, theme::kHeader).bold =
        true;
    // The white picture on the plate of the menu button that opened the sheet.
    ui::Badge(dialog.card, "Service Icon", {24, 22, 52, 52}, plate, icon);
    engine::GameObject* rootPtr = &root;
    std::string closeName = "buttonClose" + name.substr(5);
    engine::Button& close = ui::IconButton(
        dialog.card, closeName, {410, 20, 52, 52}, "Images/Icons/Close",
        [rootPtr] { engine::SceneManager::Destroy(*rootPtr); }, theme::kPink);
    ui::EscapePresses(dialog.panel, close);
    return {dialog.panel, dialog.card};
}

engine::GameObject& Row(engine::GameObject& card, int index, bool highlight) {
    engine::GameObject& row = card.AddChild("Row " + std::to_string(index));
    row.SetRect({20, 96 + float(index) * 68, 440, 60});
    row.AddComponent<engine::Image>(highlight ? theme::kBackgroundDeep : theme::kCardAlt, 14);
    return row;
}

} // namespace

void ShowLeaderboardScreen(const std::string& leaderboardId) {
    Sheet sheet = MakeSheet("panelLeaderboard", ui::T("leaderboard"), "Images/Icons/Trophy", theme::kOrange);
    auto entries = engine::Leaderboard::Current().Entries(leaderboardId);
    if (entries.empty())
        ui::Label(sheet.card, "textLeaderboardEmpty", {20, 300, 440, 120}, ui::T("leaderboard_empty"), theme::kBodySize,
                  theme::kInkSoft);
    for (size_t i = 0; i < entries.size() && i < 10; ++i) {
        engine::GameObject& row = Row(sheet.card, int(i), i == 0);
        row.SetName("leaderboardRow" + std::to_string(i));
        ui::Label(row, "textPlace", {6, 0, 44, 60}, std::to_string(i + 1), theme::kBodySize, theme::kHeader).bold =
            true;
        ui::Label(row, "textName", {54, 2, 230, 34}, engine::EscapeRichText(entries[i].playerName), theme::kBodySize,
                  theme::kInk, engine::HAlign::Left);
        ui::Label(row, "textDate", {54, 34, 230, 24}, entries[i].date.substr(0, 10), theme::kSmallSize * 0.9f,
                  theme::kInkSoft, engine::HAlign::Left);
        // On the highlighted first row the blue would read at only 4.3:1: the header's deep blue reads there.
        ui::Label(row, "textScore", {284, 0, 146, 60}, FormatGroupedOrZero(entries[i].score), theme::kBodySize,
                  i == 0 ? theme::kHeader : theme::kBlue, engine::HAlign::Right)
            .bold = true;
    }
}

void ShowAchievementsScreen() {
    Sheet sheet = MakeSheet("panelAchievements", ui::T("achievements"), "Images/Icons/Star", theme::kPurple);
    GameController::LoadScoresArray();
    int total = GameController::GetScores_All();
    for (int i = 0; i < 10; ++i) {
        int needed = i == 0 ? 0 : GameController::arrMaxScores[size_t(i - 1)];
        bool reached = total >= needed;
        engine::GameObject& row = Row(sheet.card, i, reached);
        row.SetName("achievementRow" + std::to_string(i));
        ui::Badge(row, "Icon", {10, 10, 40, 40}, reached ? theme::kGold : theme::kGrey,
                  reached ? "Images/Icons/Star" : "Images/Icons/Lock");
        ui::Label(row, "textTitle", {60, 0, 220, 60}, ui::Word("rank_", GameController::arrRankTitles[size_t(i)]),
                  theme::kBodySize, reached ? theme::kInk : theme::kInkSoft, engine::HAlign::Left)
            .bold = reached;
        ui::Label(row, "textNeeded", {280, 0, 150, 60}, FormatGroupedOrZero(needed), theme::kSmallSize, theme::kInkSoft,
                  engine::HAlign::Right);
    }
}

} // namespace kalova
