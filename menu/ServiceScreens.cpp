#include "menu/ServiceScreens.h"
#include <cmath>
#include "engine/Leaderboard.h"
#include "engine/RichText.h"
#include "engine/SceneManager.h"
#include "engine/ScrollArea.h"
#include "engine/TextScale.h"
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
    engine::GameObject& page; // the rows go here; it scrolls where larger type makes them taller than the card
};

// A full-screen sheet of the game service with a title and a close button. Larger type gives the title the row
// under the icon and the close button.
Sheet MakeSheet(const std::string& name, const std::string& title, const std::string& icon, engine::Color plate) {
    engine::GameObject& root = engine::SceneManager::CreateObject(name + " Root");
    root.SetRect({0, 0, 540, 960});
    const bool larger = engine::TextScale::Get() > 1;
    const float cardHeight = larger ? 940 : 800, titleHeight = larger ? ui::Grown(37.5f) + 4 : 60;
    const float header = larger ? 76 + titleHeight + 4 : 90;
    auto dialog = ui::MakeDialog(root, name, cardHeight, 480);
    ui::Label(dialog.card, "textServiceTitle", larger ? Rect{20, 76, 440, titleHeight} : Rect{80, 20, 320, 60}, title,
              theme::kHeadingSize, theme::kHeader)
        .bold = true;
    // The white picture on the plate of the menu button that opened the sheet.
    ui::Badge(dialog.card, "Service Icon", {24, 22, 52, 52}, plate, icon);
    engine::GameObject* rootPtr = &root;
    std::string closeName = "buttonClose" + name.substr(5);
    engine::Button& close = ui::IconButton(
        dialog.card, closeName, {410, 20, 52, 52}, "Images/Icons/Close",
        [rootPtr] { engine::SceneManager::Destroy(*rootPtr); }, theme::kPink);
    ui::EscapePresses(dialog.panel, close);
    engine::GameObject& window = dialog.card.AddChild("scrollRows");
    window.SetRect({0, header + 6, 480, cardHeight - header - 16});
    window.AddComponent<engine::ScrollArea>();
    engine::GameObject& page = window.AddChild("pageRows");
    page.SetRect({0, 0, 480, cardHeight - header - 16});
    dialog.panel.SetActive(true);
    return {dialog.panel, dialog.card, page};
}

engine::GameObject& Row(engine::GameObject& page, int index, float height, bool highlight) {
    engine::GameObject& row = page.AddChild("Row " + std::to_string(index));
    row.SetRect({20, float(index) * (height + 8), 440, height});
    row.AddComponent<engine::Image>(highlight ? theme::kBackgroundDeep : theme::kCardAlt, 14);
    return row;
}

} // namespace

void ShowLeaderboardScreen(const std::string& leaderboardId) {
    Sheet sheet = MakeSheet("panelLeaderboard", ui::T("leaderboard"), "Images/Icons/Trophy", theme::kOrange);
    auto entries = engine::Leaderboard::Current().Entries(leaderboardId);
    if (entries.empty())
        ui::Label(sheet.page, "textLeaderboardEmpty", {20, 204, 440, ui::Grown(120)}, ui::T("leaderboard_empty"),
                  theme::kBodySize, theme::kInkSoft);
    // The place, the name over the date, the score: each column as wide as its type, the name giving way.
    const float height = ui::Grown(60), place = ui::Grown(44), score = ui::Grown(146), nameX = place + 10;
    const float nameWidth = 440 - nameX - score - 10, nameHeight = std::round(height * 34 / 60);
    for (size_t i = 0; i < entries.size() && i < 10; ++i) {
        engine::GameObject& row = Row(sheet.page, int(i), height, i == 0);
        row.SetName("leaderboardRow" + std::to_string(i));
        ui::Label(row, "textPlace", {6, 0, place, height}, std::to_string(i + 1), theme::kBodySize, theme::kHeader)
            .bold = true;
        auto& name = ui::Label(row, "textName", {nameX, 2, nameWidth, nameHeight},
                               engine::EscapeRichText(entries[i].playerName), theme::kBodySize, theme::kInk,
                               engine::HAlign::Left);
        name.minSize = 12; // a long name typed by a player fits its row
        ui::Label(row, "textDate", {nameX, nameHeight, nameWidth, height - nameHeight - 2},
                  entries[i].date.substr(0, 10), theme::kSmallSize * 0.9f, theme::kInkSoft, engine::HAlign::Left);
        // On the highlighted first row the blue would read at only 4.3:1: the header's deep blue reads there.
        ui::Label(row, "textScore", {440 - score - 10, 0, score, height}, FormatGroupedOrZero(entries[i].score),
                  theme::kBodySize, i == 0 ? theme::kHeader : theme::kBlue, engine::HAlign::Right)
            .bold = true;
    }
}

void ShowAchievementsScreen() {
    Sheet sheet = MakeSheet("panelAchievements", ui::T("achievements"), "Images/Icons/Star", theme::kPurple);
    GameController::LoadScoresArray();
    int total = GameController::GetScores_All();
    // At 1x the title and the score it needs share a line; larger type puts the score under the title.
    const bool larger = engine::TextScale::Get() > 1;
    const float titleHeight = ui::Grown(34), height = larger ? 8 + titleHeight + ui::Grown(26) : 60;
    for (int i = 0; i < 10; ++i) {
        int needed = i == 0 ? 0 : GameController::arrMaxScores[size_t(i - 1)];
        bool reached = total >= needed;
        engine::GameObject& row = Row(sheet.page, i, height, reached);
        row.SetName("achievementRow" + std::to_string(i));
        ui::Badge(row, "Icon", {10, (height - 40) / 2, 40, 40}, reached ? theme::kGold : theme::kGrey,
                  reached ? "Images/Icons/Star" : "Images/Icons/Lock");
        ui::Label(row, "textTitle", larger ? Rect{60, 4, 370, titleHeight} : Rect{60, 0, 220, 60},
                  ui::Word("rank_", GameController::arrRankTitles[size_t(i)]), theme::kBodySize,
                  reached ? theme::kInk : theme::kInkSoft, engine::HAlign::Left)
            .bold = reached;
        ui::Label(row, "textNeeded", larger ? Rect{60, 4 + titleHeight, 370, height - titleHeight - 8} : Rect{280, 0, 150, 60},
                  FormatGroupedOrZero(needed), theme::kSmallSize, theme::kInkSoft, engine::HAlign::Right);
    }
}

} // namespace kalova
