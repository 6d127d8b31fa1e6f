/*
 * Builds the play screen for one run: header, progress and score, question card, message line and
 * answers, followed by the dialogs that cover them. Every helper stores its widgets in the one
 * SinglePlayScript, which also receives the button presses. Positions are measured from
 * single::ContentTop(), and the question's height is shared by three blocks that must agree on it.
 * The mode, question count, maximum score and extension price are read from GameController during
 * the build, so they must be set beforehand.
 */
#include <algorithm>
#include "engine/Platform.h"
#include "engine/TextScale.h"
#include "locale/NumberFormat.h"
#include "single/SinglePlayScript.h"
#include "single/SingleScenes.h"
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

// The header goes in a panel of its own, so that it can be shown or hidden as a whole. Its texts
// are stored under the play script's own names.
void BuildHeaderArea(GameObject& root, SinglePlayScript& play) {
    GameObject& header = root.AddChild("panelHeader");
    header.SetRect({0, 0, engine::kLogicalWidth, single::ContentTop()});
    play.panelHeader = &header;
    single::HeaderTexts texts = single::BuildHeader(
        header, [&play] { play.OnBackButtonClick(); }, "textPlayer", "textCoin");
    play.textPlayer = texts.textUserName;
    play.textCoin = texts.textUserCoin;
    play.textTitle = texts.textTitle;

    // The other header area, for a banner; this screen keeps it hidden.
    GameObject& banner = root.AddChild("panelBanner");
    // The banner has the same rectangle as the header, so the two are alternatives for one space
    // and not stacked areas.
    banner.SetRect({0, 0, engine::kLogicalWidth, single::ContentTop()});
    banner.AddComponent<engine::Image>(theme::kBackgroundDeep).raycastTarget = false;
    play.panelBanner = &banner;
}

// Progress and score side by side, over the question.
void BuildStatus(GameObject& root, SinglePlayScript& play, Color accent) {
    // The two pills span the 500-wide content column: 20 to 216, a gap of 12, then 228 to 520.
    // They end 66 below ContentTop, leaving 14 before the question card at 80.
    const float top = single::ContentTop() + 4;
    play.textQuestionNo = &ui::StatusPill(root, "Progress", {20, top, 196, 62}, theme::kHeader, "Images/Icons/Check",
                                          "textQuestionNo", theme::kHeadingSize);
    // No question is shown yet during the countdown: the progress starts at none done.
    play.textQuestionNo->SetText("0/" + std::to_string(GameController::MaxQuestion()));
    play.textScore = &ui::StatusPill(root, "Score", {228, top, 292, 62}, accent, "Images/Icons/Star", "textScore", 32);
}

// The question's card holds two lines of it at the text size in use; the answers below give up the room.
float QuestionHeight() { return std::max(200.f, 2 * ui::Grown(75)); }

void BuildQuestion(GameObject& root, SinglePlayScript& play) {
    // The card runs from 80 to 80 + QuestionHeight() below ContentTop, and the message line starts
    // 12 under it at QuestionHeight() + 92. Both use the same function, so a taller card moves the
    // message down with it.
    play.textQuestion = &ui::QuestionCard(root, {20, single::ContentTop() + 80, 500, QuestionHeight()}, 60);

    play.textMessage = &ui::MessageLine(root, {110, single::ContentTop() + QuestionHeight() + 92, 320, 58}, 32,
                                        GameController::intMode);
}

// The title, message and offer captions are created empty for the play script to fill; only the
// bonus and the price are written here, from GameController's values at build time.
void BuildGameOver(GameObject& root, SinglePlayScript& play) {
    auto dialog = ui::MakeDialog(root, "panelGameOver", 520);
    play.panelGameOver = &dialog.panel;
    GameObject& card = dialog.card;
    ui::Badge(card, "Badge", {200, 18, 60, 60}, theme::kPink, "Images/Icons/History");
    play.textGameOverTitle = &ui::Heading(card, "textGameOverTitle", {20, 84, 420, 46});
    play.textGameOverMessage =
        &ui::Label(card, "textGameOverMessage", {20, 132, 420, 40}, "", theme::kBodySize, theme::kInkSoft);

    // The offer: 50,000 more points for coins, on the same question.
    GameObject& offer = ui::Card(card, "Offer", {30, 186, 400, 206}, theme::kCardAlt, 18);
    // The offer is a card inside a card: it drops its shadow to lie flat and takes no presses
    // itself, leaving them to the button on it.
    offer.GetComponent<engine::Image>()->shadow = 0;
    offer.GetComponent<engine::Image>()->raycastTarget = false;
    play.textGameOverExtend2 =
        &ui::Label(offer, "textGameOverExtend2", {0, 12, 400, 34}, "", theme::kBodySize, theme::kOrange);
    play.textGameOverExtend2->bold = true;
    // Half the maximum score, cut to a whole number: 100000 gives "+50,000" with comma grouping. A
    // different maximum changes this text with it.
    auto& bonus = ui::Label(offer, "Bonus", {0, 46, 400, 54},
                            "+" + FormatGrouped((long long)(GameController::MaxScore() * 0.5)), 44, theme::kHeader);
    bonus.bold = true;
    // Larger type widens the button to the card, for "Perpanjang" and the price beside it.
    const bool larger = engine::TextScale::Get() > 1;
    auto extend = ui::CaptionButton(offer, "textGameOverExtend1", larger ? Rect{10, 114, 380, 74} : Rect{60, 114, 280, 74},
                                    theme::kTeal, [&play] { play.OnExtendButtonClick(); });
    play.textGameOverExtend1 = &extend.caption;
    // The caption is narrowed to the left part of the button so the price fits beside it. At
    // normal size it covers 14 to 164 and the price 170 to 266 of 280; at larger sizes 10 to 266
    // and 266 to 376 of 380. The two rectangles must be changed together.
    extend.caption.gameObject().SetRect(larger ? Rect{10, 0, 256, 74} : Rect{14, 0, 150, 74});
    GameObject& price = extend.object.AddChild("Price");
    price.SetRect(larger ? Rect{266, 14, 110, 46} : Rect{170, 14, 96, 46});
    price.AddComponent<engine::Image>(theme::kInk.WithAlpha(60), 23).raycastTarget = false; // keeps the white price readable
    GameObject& coin = price.AddChild("Coin");
    // The coin covers 6 to 40 of the price tag, and the amount starts where it ends, or 2 earlier
    // at larger sizes to give the digits more width.
    coin.SetRect({6, 6, 34, 34});
    coin.AddComponent<engine::Image>().SetSprite("Images/Icons/Coin");
    coin.GetComponent<engine::Image>()->raycastTarget = false;
    ui::Label(price, "Amount", larger ? Rect{38, 0, 68, 46} : Rect{40, 0, 50, 46}, std::to_string(GameController::ExtendCoin()), theme::kBodySize,
              theme::kWhite)
        .bold = true;

    // Retry and quit split the offer's width evenly: 30 to 222 and 238 to 430, with 16 between
    // them.
    play.textGameOverRetry = &ui::CaptionButton(card, "textGameOverRetry", {30, 416, 192, 72}, theme::kBlue, [&play] {
                                  play.OnRetryButtonClick();
                              }).caption;
    play.textGameOverQuit = &ui::CaptionButton(card, "textGameOverQuit", {238, 416, 192, 72}, theme::kPink, [&play] {
                                 play.OnQuitButtonClick();
                             }).caption;
    // Escape is tied to quitting and the default press to retrying. Both refer to their button by
    // name, so renaming one means changing it here too.
    ui::EscapePresses(dialog.panel, "buttonGameOverQuit");
    ui::DefaultPress(dialog.panel, "buttonGameOverRetry");
}

// A general notice whose title and message are both left empty, so the script can use the one
// dialog for different texts.
void BuildInfo(GameObject& root, SinglePlayScript& play) {
    auto dialog = ui::MakeDialog(root, "panelInfo", 340);
    play.panelInfo = &dialog.panel;
    ui::Badge(dialog.card, "Badge", {200, 18, 60, 60}, theme::kBackgroundDeep, "Images/Icons/Coin");
    play.textInfoTitle = &ui::Heading(dialog.card, "textInfoTitle", {20, 86, 420, 46});
    play.textInfoMessage =
        &ui::Label(dialog.card, "textInfoMessage", {30, 136, 400, 100}, "", theme::kBodySize, theme::kInk);
    ui::CloseButton(dialog);
}

} // namespace

void BuildSinglePlayScene() {
    AddSharedObjects();
    GameObject& root = ui::ScreenRoot();
    // The script is added before any widget because each helper below writes its pointers into it
    // and binds its button handlers to it.
    auto& play = root.AddComponent<SinglePlayScript>();
    Color accent = single::ModeColor(GameController::intMode);

    BuildHeaderArea(root, play);
    BuildStatus(root, play, accent);
    BuildQuestion(root, play);
    // The extra height of the question beyond its normal 200. It is added to the top of the
    // answers and taken from their height, so their bottom edge stays at ContentTop + 768. If
    // Grown(75) gives 120, the question is 240 high and this is 40: the answers start at 404
    // instead of 364 and are 364 high instead of 404. They stay 14 below the message line either
    // way.
    const float below = QuestionHeight() - 200;
    ui::BuildAnswers(root, {20, single::ContentTop() + 364 + below, 500, 404 - below}, play);

    // Overlays in the order they stack: the notice goes over the game-over
    // dialog, and the leave dialog over whatever the run shows.
    ui::BuildCountdown(root, play, accent);
    BuildGameOver(root, play);
    // Confirming here calls the same OnQuitButtonClick as the game-over dialog's quit button, so
    // both ways of leaving a run share one path.
    ui::BuildFinishDialog(root, play, {400, {20, 166, 420, 90}, theme::kHeadingSize, 296},
                          [&play] { play.OnQuitButtonClick(); });
    BuildInfo(root, play);
    // Built last, so the pause dialog covers everything else, including the leave dialog and the
    // notice.
    ui::BuildPausedDialog(root, play);
}

} // namespace kalova
