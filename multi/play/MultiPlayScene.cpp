#include "multi/play/MultiPlayScene.h"
#include <cmath>
#include "engine/LayoutGroup.h"
#include "engine/Platform.h"
#include "engine/SceneManager.h"
#include "engine/TextScale.h"
#include "locale/LanguageController.h"
#include "multi/play/MultiPlayScript.h"
#include "multi/play/PlayerRank.h"
#include "single/SingleWidgets.h"
#include "state/GameController.h"
#include "state/SharedObjects.h"
#include "ui/AnswerPanels.h"
#include "ui/PlayPieces.h"
#include "ui/Widgets.h"

namespace kalova {
namespace {

using engine::Color;
using engine::GameObject;
using engine::HAlign;
using engine::Rect;

// Rows of the screen, top to bottom, at 1x.
constexpr float kHeaderTop = 16, kStatusTop = 94, kRankingTop = 158, kQuestionTop = 300, kMessageTop = 460,
                kAnswersTop = 532;
constexpr float kRankRowHeight = 28, kPillHeight = 52;

// Larger type gives "Question: N" and the score a pill each at the full width, one over the other (side by side
// "Question: 10" has no room at 1.5x), and the count of players past the ranking's lines a line of its own under
// them (beside the title it runs into "Peringkat Pemain"); what is below moves down by the room they take, which
// the answers give up.
bool Larger() { return engine::TextScale::Get() > 1; }
float PillHeight() { return Larger() ? 58 : kPillHeight; }
float StatusGrowth() { return Larger() ? 2 * PillHeight() + 8 - kPillHeight : 0; }
float RankingFoot() { return Larger() ? ui::Grown(24) : 0; }

// Ranking rows as tall as the text size needs; the three rows take what they grow from the question card below.
float RankRowHeight() { return std::round(kRankRowHeight * engine::TextScale::Get()); }
float RankingGrowth() { return 3 * (RankRowHeight() - kRankRowHeight); }

GameObject& FlatCard(GameObject& parent, const std::string& name, Rect rect, Color color, float radius) {
    GameObject& card = ui::Card(parent, name, rect, color, radius);
    card.GetComponent<engine::Image>()->raycastTarget = false;
    return card;
}

// The back arrow (it asks first, as the back key does), the player line and the coins.
void BuildHeader(GameObject& root, MultiPlayScript& play) {
    ui::IconButton(
        root, "buttonBack", {20, kHeaderTop, 64, 64}, "Images/Icons/Back", [&play] { play.OnBackKey(); },
        theme::kHeader);

    GameObject& line = FlatCard(root, "Player", {96, kHeaderTop, 262, 64}, theme::kCard, 32);
    play.imagePlayer = &ui::Badge(line, "imagePlayer", {8, 8, 48, 48}, theme::kBlue, "Images/Icons/Person");
    play.textPlayer = &ui::Label(line, "textPlayer", {64, 0, 188, 64}, "", theme::kBodySize, theme::kInk, HAlign::Left);
    play.textPlayer->bold = true;

    GameObject& purse = FlatCard(root, "Coins", {370, kHeaderTop, 150, 64}, theme::kCard, 32);
    ui::Picture(purse, "Coin", {10, 10, 44, 44}, "Images/Icons/Coin");
    play.textCoin = &ui::Label(purse, "textCoin", {58, 0, 82, 64}, "", theme::kBodySize, theme::kInk, HAlign::Right);
    play.textCoin->bold = true;
}

// "Question: N" and the "k/W" score side by side.
void BuildStatus(GameObject& root, MultiPlayScript& play, Color accent) {
    const float height = PillHeight();
    const Rect progress = Larger() ? Rect{20, kStatusTop, 500, height} : Rect{20, kStatusTop, 246, height};
    const Rect score = Larger() ? Rect{20, kStatusTop + height + 8, 500, height} : Rect{274, kStatusTop, 246, height};
    play.textQuestionNo = &ui::StatusPill(root, "Progress", progress, theme::kHeader, "Images/Icons/Check",
                                          "textQuestionNo", theme::kBodySize, HAlign::Left);
    play.textScore = &ui::StatusPill(root, "Score", score, accent, "Images/Icons/Star", "textScore", 28, HAlign::Left);
}

// The ranking: a heading and two columns of rows, one per player.
void BuildRanking(GameObject& root, MultiPlayScript& play) {
    const float rowHeight = RankRowHeight();
    GameObject& card =
        FlatCard(root, "Ranking", {20, kRankingTop + StatusGrowth(), 500, 132 + RankingGrowth() + RankingFoot()},
                 theme::kCard, 20);
    GameObject& trophy = card.AddChild("Trophy");
    trophy.SetRect({14, 8, 24, 24});
    auto& trophyImage = trophy.AddComponent<engine::Image>();
    trophyImage.SetSprite("Images/Icons/Trophy");
    trophyImage.color = theme::kGold;
    trophyImage.raycastTarget = false;
    ui::Label(card, "RankingTitle", {44, 4, 300, 32}, LanguageController::GetString("player_rank"), theme::kSmallSize,
              theme::kInkSoft, HAlign::Left)
        .bold = true;

    const Rect more = Larger() ? Rect{44, 128 + RankingGrowth(), 442, RankingFoot()} : Rect{300, 4, 186, 32};
    play.textRankMore = &ui::Label(card, "textRankMore", more, "", theme::kSmallSize, theme::kInkSoft, HAlign::Right);

    GameObject& content = card.AddChild("rankContentPanel");
    content.SetRect({10, 38, 480, 3 * rowHeight + 6});
    auto& grid = content.AddComponent<engine::GridLayout>();
    grid.columns = 2;
    grid.cellSize = {236, rowHeight};
    grid.spacing = {8, 3};
    play.rankContentPanel = &content;

    // The row template: copies go into the container, one per player. The row is its
    // own text, so the driver reads a row by its name.
    GameObject& row = root.AddChild("rankRow");
    row.SetRect({0, 0, 236, rowHeight});
    row.AddComponent<engine::Image>(theme::kCardAlt, rowHeight / 2).raycastTarget = false;
    auto& name = row.AddComponent<engine::Text>();
    name.fontSize = theme::kSmallSize;
    name.minSize = theme::kSmallSize * 0.6f;
    name.bold = true;
    // The line is dark ink, which reads on the row whatever the colour; the player's colour and shape are
    // the chip beside it, as on the lobby row.
    name.color = theme::kInk;
    name.padLeft = rowHeight;
    GameObject& chip = row.AddChild("rankMark");
    chip.SetRect({4, 3, rowHeight - 6, rowHeight - 6});
    auto& plate = chip.AddComponent<engine::Image>(theme::kWhite, (rowHeight - 6) / 2);
    plate.borderColor = theme::kInk.WithAlpha(120);
    plate.borderWidth = 1.5f;
    plate.raycastTarget = false;
    GameObject& shape = chip.AddChild("Shape");
    shape.SetRect({5, 5, rowHeight - 16, rowHeight - 16});
    shape.AddComponent<engine::Image>().raycastTarget = false;
    shape.SetActive(false);
    row.AddComponent<PlayerRank>();
    row.SetActive(false);
    row.MarkTemplate();
    play.rankRowTemplate = &row;
}

// Over the answers only: the score line and the ranking stay in sight.
void BuildHostLeftPanel(GameObject& root, MultiPlayScript& play) {
    GameObject& panel = root.AddChild("panelHostLeft");
    panel.SetRect({0, 0, engine::kLogicalWidth, engine::kLogicalHeight});
    panel.AddComponent<engine::Image>(theme::kInk.WithAlpha(0)); // takes the taps meant for the answers
    GameObject& card =
        ui::Card(panel, "HostLeftCard", {20, kAnswersTop + StatusGrowth() + RankingFoot(), 500, 300}, theme::kCard, 24);
    play.textHostLeftTitle = &ui::Heading(card, "textHostLeftTitle", {20, 20, 460, 50});
    play.textHostLeftMessage =
        &ui::Label(card, "textHostLeftMessage", {20, 80, 460, 110}, "", theme::kBodySize, theme::kInk);
    auto back =
        ui::CaptionButton(card, "textHostLeftBack", {110, 206, 280, 72}, theme::kBlue, [] { MatchLink::LeaveMatch(); });
    back.caption.SetText(LanguageController::GetString("leave_match"));
    play.panelHostLeft = &panel;
    panel.SetActive(false);
}

void BuildQuestion(GameObject& root, MultiPlayScript& play) {
    const float below = StatusGrowth() + RankingFoot();
    play.textQuestion =
        &ui::QuestionCard(root, {20, kQuestionTop + below + RankingGrowth(), 500, 150 - RankingGrowth()}, 56);

    play.textMessage = &ui::MessageLine(root, {90, kMessageTop + below, 360, 58}, 30, GameController::intMode);
}

} // namespace

void BuildMultiPlayScene() {
    AddSharedObjects();
    GameObject& root = ui::ScreenRoot();
    auto& play = root.AddComponent<MultiPlayScript>();
    Color accent = single::ModeColor(GameController::intMode);

    BuildHeader(root, play);
    BuildStatus(root, play, accent);
    BuildRanking(root, play);
    BuildQuestion(root, play);
    const float answersTop = kAnswersTop + StatusGrowth() + RankingFoot();
    ui::BuildAnswers(root, {20, answersTop, 500, engine::kLogicalHeight - answersTop - 20}, play);

    // Overlays in the order they stack: the leave dialog over whatever the match shows.
    ui::BuildCountdown(root, play, accent);
    // The winner and the three best; its button takes everybody back to the lobby.
    ui::BuildFinishDialog(root, play, {470, {40, 166, 380, 180}, theme::kBodySize, 372},
                          [&play] { play.OnBackButtonClick(); });
    ui::BuildPausedDialog(root, play);
    BuildHostLeftPanel(root, play);
}

} // namespace kalova
