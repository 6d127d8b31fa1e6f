#include "multi/play/MultiPlayScene.h"
#include "engine/LayoutGroup.h"
#include "engine/Platform.h"
#include "engine/SceneManager.h"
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

// Rows of the screen, top to bottom.
constexpr float kHeaderTop = 16, kStatusTop = 94, kRankingTop = 158, kQuestionTop = 300, kMessageTop = 460,
                kAnswersTop = 532;
constexpr float kRankRowHeight = 28;

// A picture that never takes a tap.

// A round plate with a white picture on it.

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
    GameObject& progress = FlatCard(root, "Progress", {20, kStatusTop, 246, 52}, theme::kHeader, 26);
    ui::Badge(progress, "Badge", {6, 6, 40, 40}, theme::kWhite.WithAlpha(50), "Images/Icons/Check");
    play.textQuestionNo =
        &ui::Label(progress, "textQuestionNo", {52, 0, 186, 52}, "", theme::kBodySize, theme::kWhite, HAlign::Left);
    play.textQuestionNo->bold = true;

    GameObject& score = FlatCard(root, "Score", {274, kStatusTop, 246, 52}, accent, 26);
    ui::Badge(score, "Badge", {6, 6, 40, 40}, theme::kWhite.WithAlpha(50), "Images/Icons/Star");
    play.textScore = &ui::Label(score, "textScore", {52, 0, 186, 52}, "", 28, theme::kWhite, HAlign::Left);
    play.textScore->bold = true;
}

// The ranking: a heading and two columns of rows, one per player.
void BuildRanking(GameObject& root, MultiPlayScript& play) {
    GameObject& card = FlatCard(root, "Ranking", {20, kRankingTop, 500, 132}, theme::kCard, 20);
    GameObject& trophy = card.AddChild("Trophy");
    trophy.SetRect({14, 8, 24, 24});
    auto& trophyImage = trophy.AddComponent<engine::Image>();
    trophyImage.SetSprite("Images/Icons/Trophy");
    trophyImage.color = theme::kGold;
    trophyImage.raycastTarget = false;
    ui::Label(card, "RankingTitle", {44, 4, 300, 32}, LanguageController::GetString("player_rank"), theme::kSmallSize,
              theme::kInkSoft, HAlign::Left)
        .bold = true;

    GameObject& content = card.AddChild("rankContentPanel");
    content.SetRect({10, 38, 480, 3 * kRankRowHeight + 6});
    auto& grid = content.AddComponent<engine::GridLayout>();
    grid.columns = 2;
    grid.cellSize = {236, kRankRowHeight};
    grid.spacing = {8, 3};
    play.rankContentPanel = &content;

    // The row template: copies go into the container, one per player. The row is its
    // own text, so the driver reads a row by its name.
    GameObject& row = root.AddChild("rankRow");
    row.SetRect({0, 0, 236, kRankRowHeight});
    row.AddComponent<engine::Image>(theme::kCardAlt, kRankRowHeight / 2).raycastTarget = false;
    auto& name = row.AddComponent<engine::Text>();
    name.fontSize = theme::kSmallSize;
    name.minSize = theme::kSmallSize * 0.6f;
    name.bold = true;
    row.AddComponent<PlayerRank>();
    row.SetActive(false);
    row.MarkTemplate();
    play.rankRowTemplate = &row;
}

void BuildQuestion(GameObject& root, MultiPlayScript& play) {
    GameObject& card = FlatCard(root, "Question", {20, kQuestionTop, 500, 150}, theme::kCard, 24);
    play.textQuestion = &ui::Label(card, "textQuestion", {16, 0, 468, 150}, "", 56, theme::kHeader);
    play.textQuestion->bold = true;
    ui::RepeatQuestionButton(card, {446, 10, 44, 44});

    play.textMessage = &ui::MessageLine(root, {90, kMessageTop, 360, 58}, 30, GameController::intMode);
}

void BuildAnswers(GameObject& root, MultiPlayScript& play) {
    play.pad.panels = ui::BuildAnswerPanels(
        root, {20, kAnswersTop, 500, engine::kLogicalHeight - kAnswersTop - 20},
        [&play](int option) { play.OnAnswerClick(option); },
        [&play](const std::string& key) { play.OnInputAnswerClick(key); });
}

void BuildCountdown(GameObject& root, MultiPlayScript& play, Color accent) {
    ui::Countdown countdown = ui::CountdownOverlay(root, accent);
    play.panelCountdown = countdown.panel;
    play.textCountdown = countdown.text;
}

// The winner and the three best; its button takes everybody back to the lobby.
void BuildFinish(GameObject& root, MultiPlayScript& play) {
    auto dialog = ui::MakeDialog(root, "panelFinish", 470);
    play.panelFinish = &dialog.panel;
    ui::Badge(dialog.card, "Badge", {190, 20, 80, 80}, theme::kGold, "Images/Icons/Trophy");
    play.textFinishTitle =
        &ui::Label(dialog.card, "textFinishTitle", {20, 112, 420, 48}, "", theme::kHeadingSize, theme::kHeader);
    play.textFinishTitle->bold = true;
    play.textFinishMessage =
        &ui::Label(dialog.card, "textFinishMessage", {40, 166, 380, 180}, "", theme::kBodySize, theme::kInk);
    auto back = ui::CaptionButton(dialog.card, "textCloseFinish", {140, 372, 180, 70}, theme::kTeal,
                                  [&play] { play.OnBackButtonClick(); });
    back.caption.SetText("OK");
    ui::EscapePresses(dialog.panel, back.button);
}

void BuildPaused(GameObject& root, MultiPlayScript& play) {
    auto dialog = ui::MakeDialog(root, "panelPaused", 300);
    play.panelPaused = &dialog.panel;
    play.textPausedTitle =
        &ui::Label(dialog.card, "textPausedTitle", {20, 26, 420, 50}, "", theme::kHeadingSize, theme::kHeader);
    play.textPausedTitle->bold = true;
    play.textPausedMessage =
        &ui::Label(dialog.card, "textPausedMessage", {20, 88, 420, 70}, "", theme::kBodySize, theme::kInk);
    play.textPausedYes = &ui::CaptionButton(dialog.card, "textPausedYes", {30, 196, 192, 72}, theme::kPink, [&play] {
                              play.OnPausedClick(true);
                          }).caption;
    play.textPausedNo = &ui::CaptionButton(dialog.card, "textPausedNo", {238, 196, 192, 72}, theme::kBlue, [&play] {
                             play.OnPausedClick(false);
                         }).caption;
    ui::EscapePresses(dialog.panel, "buttonPausedNo");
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
    BuildAnswers(root, play);

    // Overlays in the order they stack: the leave dialog over whatever the match shows.
    BuildCountdown(root, play, accent);
    BuildFinish(root, play);
    BuildPaused(root, play);
}

} // namespace kalova
