#include "duel/DuelPlayScript.h"
#include "duel/DuelScenes.h"
#include "engine/Platform.h"
#include "engine/TextScale.h"
#include "state/AccessOptions.h"
#include "state/SharedObjects.h"
#include "ui/AnswerPanels.h"
#include "ui/AnswerShapes.h"
#include "ui/PlayPieces.h"
#include "ui/Widgets.h"

namespace kalova {
namespace {

using engine::Color;
using engine::GameObject;
using engine::HAlign;
using engine::Rect;

constexpr float kHalfWidth = engine::kLogicalWidth, kHalfHeight = engine::kLogicalHeight / 2;

// Each player's colour, carried by their half's name line and background.
const Color kAccent[2] = {theme::kBlue, theme::kOrange};
const Color kHalfBackground[2] = {Color::Hex(0xEAF1FF), Color::Hex(0xFFE8C8)};

// A panel over one half only: a shade that covers the half's controls, with a card on it (grown to its text by
// the builder once it is filled, with ui::GrowWithText).
GameObject& HalfOverlay(GameObject& half, const std::string& name, Rect card, GameObject*& panelRef,
                        GameObject** cardRef) {
    // Placed relative to the half, so the shade follows a turned half and leaves the other
    // player's side uncovered.
    GameObject& panel = half.AddChild(name);
    panel.SetRect({0, 0, kHalfWidth, kHalfHeight});
    panel.AddComponent<engine::Image>(theme::kShade);
    panelRef = &panel;
    GameObject& face = ui::Card(panel, name + " Card", card, theme::kCard, 24);
    if (cardRef) *cardRef = &face;
    panel.SetActive(false);
    return face;
}

// The name line and the pause button along the middle of the screen; at 1x the tally sits between them, larger
// type gives the name line its room and moves the tally down beside the message (TallyRect).
void BuildTopRow(GameObject& half, DuelPlayScript& duel, DuelPlayScript::Half h, int player,
                 const std::string& suffix, float top) {
    const float width = engine::TextScale::Get() > 1 ? 456 : 340;
    GameObject& name = ui::Card(half, "Name" + suffix, {16, top, width, 56}, theme::kCard, 28);
    name.GetComponent<engine::Image>()->raycastTarget = false;
    GameObject& dot = name.AddChild("Mark");
    dot.SetRect({14, 16, 24, 24});
    auto& mark = dot.AddComponent<engine::Image>(kAccent[player], 12);
    mark.raycastTarget = false;
    // The two players apart by shape as well as by colour: a circle and a triangle.
    if (AccessOptions::Shapes()) mark.SetSprite(ui::ShapeSprite(player == 0 ? 0 : 2));
    h.textPlayer = &ui::Label(name, "textPlayer" + suffix, {48, 0, width - 56, 56}, "", theme::kBodySize, theme::kInk,
                              HAlign::Left);
    h.textPlayer->bold = true;
    h.textPlayer->minSize = 14; // a long name typed by a player fits its line

    ui::IconButton(
        half, "buttonPause" + suffix, {478, top + 1, 54, 54}, "Images/Icons/Pause", [&duel] { duel.OnPauseClick(); },
        theme::kGrey);
}

// The tally with its crown: in the top row at 1x, at the end of the message's row at larger sizes.
void BuildTally(GameObject& half, DuelPlayScript::Half h, const std::string& suffix, Rect rect) {
    GameObject& tally = ui::Card(half, "Tally" + suffix, rect, theme::kHeader, 28);
    tally.GetComponent<engine::Image>()->raycastTarget = false;
    GameObject& crown = tally.AddChild("Crown");
    crown.SetRect({12, (rect.h - 28) / 2, 28, 28});
    auto& crownImage = crown.AddComponent<engine::Image>();
    crownImage.SetSprite("Images/Icons/Crown");
    crownImage.color = theme::kGold;
    crownImage.raycastTarget = false;
    h.textScore = &ui::Label(tally, "textScore" + suffix, {42, 0, rect.w - 48, rect.h}, "", theme::kBodySize,
                             theme::kWhite);
    h.textScore->bold = true;
}

void BuildCountdown(GameObject& half, DuelPlayScript::Half h, int player, const std::string& suffix) {
    GameObject& face = HalfOverlay(half, "panelCountdown" + suffix, {190, 130, 160, 160}, h.panelCountdown, nullptr);
    // 80 is half of the 160-unit square, which turns the card into a round badge in the player's
    // colour.
    face.GetComponent<engine::Image>()->cornerRadius = 80;
    face.GetComponent<engine::Image>()->color = kAccent[player];
    h.textCountdown = &ui::Label(face, "textCountdown" + suffix, {0, 0, 160, 160}, "", 72, theme::kWhite);
    h.textCountdown->bold = true;
}

void BuildFinish(GameObject& half, DuelPlayScript& duel, DuelPlayScript::Half h, const std::string& suffix) {
    GameObject& card = HalfOverlay(half, "panelFinish" + suffix, {50, 70, 440, 340}, h.panelFinish, nullptr);
    GameObject& trophy = card.AddChild("Trophy");
    trophy.SetRect({190, 18, 60, 60});
    trophy.AddComponent<engine::Image>(theme::kGold, 30).raycastTarget = false;
    GameObject& picture = trophy.AddChild("Picture");
    picture.SetRect({14, 14, 32, 32});
    picture.AddComponent<engine::Image>().SetSprite("Images/Icons/Trophy");
    h.textFinishTitle =
        &ui::Label(card, "textFinishTitle" + suffix, {20, 86, 400, 50}, "", theme::kHeadingSize, theme::kHeader);
    h.textFinishTitle->bold = true;
    h.textFinishMessage =
        &ui::Label(card, "textFinishMessage" + suffix, {20, 140, 400, 80}, "", theme::kBodySize, theme::kInk);
    h.textFinishQuit = &ui::CaptionButton(card, "textFinishQuit" + suffix, {36, 244, 176, 68}, theme::kPink, [&duel] {
                            duel.OnFinishQuitClick();
                        }).caption;
    h.textFinishAgain =
        &ui::CaptionButton(card, "textFinishAgain" + suffix, {228, 244, 176, 68}, theme::kTeal, [&duel] {
             duel.OnFinishAgainClick();
         }).caption;
    ui::EscapePresses(*h.panelFinish, "buttonFinishQuit" + suffix);
    ui::DefaultPress(*h.panelFinish, "buttonFinishAgain" + suffix);
    ui::GrowWithText(card, kHalfHeight);
}

void BuildPaused(GameObject& half, DuelPlayScript& duel, DuelPlayScript::Half h, const std::string& suffix) {
    GameObject& card = HalfOverlay(half, "panelPaused" + suffix, {50, 100, 440, 280}, h.panelPaused, nullptr);
    h.textPausedTitle =
        &ui::Label(card, "textPausedTitle" + suffix, {20, 22, 400, 50}, "", theme::kHeadingSize, theme::kHeader);
    h.textPausedTitle->bold = true;
    h.textPausedMessage =
        &ui::Label(card, "textPausedMessage" + suffix, {20, 84, 400, 70}, "", theme::kBodySize, theme::kInk);
    h.textPausedYes = &ui::CaptionButton(card, "textPausedYes" + suffix, {36, 180, 176, 68}, theme::kPink, [&duel] {
                           duel.OnPausedClick(true);
                       }).caption;
    h.textPausedNo = &ui::CaptionButton(card, "textPausedNo" + suffix, {228, 180, 176, 68}, theme::kBlue, [&duel] {
                          duel.OnPausedClick(false);
                      }).caption;
    ui::EscapePresses(*h.panelPaused, "buttonPausedNo" + suffix);
    ui::GrowWithText(card, kHalfHeight);
}

// One player's half in its own frame: the top of the frame lies along the middle of the screen.
void BuildHalf(GameObject& half, DuelPlayScript& duel, int player) {
    const std::string suffix = player == 0 ? "" : "_2";
    DuelPlayScript::Half h = duel.HalfOf(player);
    half.AddComponent<engine::Image>(kHalfBackground[player]).raycastTarget = false;

    // Larger type takes room from the question's card (at the largest size) and the margins, for the message
    // line and the keys' figures.
    const float scale = engine::TextScale::Get(), rowTop = scale > 1 ? 8 : 14;
    BuildTopRow(half, duel, h, player, suffix, rowTop);

    const Rect question{16, rowTop + 56 + (scale > 1 ? 6 : 10), 508, scale >= 1.5f ? 88.f : 116.f};
    h.textQuestion = &ui::QuestionCard(half, question, 46, suffix);
    const float messageHeight = ui::Grown(37.5f);
    const Rect message{16, question.y + question.h + 4, scale > 1 ? 370.f : 508.f, messageHeight};
    BuildTally(half, h, suffix, scale > 1 ? Rect{394, message.y, 130, messageHeight} : Rect{366, rowTop, 104, 56});
    h.textMessage = &ui::Label(half, "textMessage" + suffix, message, "", theme::kHeadingSize,
                               kAccent[player].Scaled(0.8f));
    h.textMessage->bold = true;
    h.textMessage->gameObject().AddComponent<ui::VerdictMark>(h.textMessage);

    auto onOption = [&duel, player](int option) {
        player == 0 ? duel.OnAnswerClick(option) : duel.OnAnswer2Click(option);
    };
    auto onKey = [&duel, player](const std::string& key) {
        player == 0 ? duel.OnInputAnswerClick(key) : duel.OnInputAnswer2Click(key);
    };
    const float answersTop = message.y + message.h + 6, answersBottom = scale > 1 ? 476 : 466;
    h.pad.panels = ui::BuildAnswerPanels(half, {16, answersTop, 508, answersBottom - answersTop}, onOption, onKey, suffix);

    BuildCountdown(half, h, player, suffix);
    BuildFinish(half, duel, h, suffix);
    BuildPaused(half, duel, h, suffix);
}

} // namespace

void BuildDuelPlayScene() {
    AddSharedObjects();
    GameObject& root = ui::ScreenRoot();
    // Created before the halves, which store widgets in it and bind their buttons to it.
    auto& duel = root.AddComponent<DuelPlayScript>();

    // Player 1 sits at the bottom edge; player 2 faces them from the top, so that half is turned.
    GameObject& bottom = root.AddChild("Player1 Half");
    bottom.SetRect({0, kHalfHeight, kHalfWidth, kHalfHeight});
    BuildHalf(bottom, duel, 0);
    GameObject& top = root.AddChild("Player2 Half");
    top.SetRect({0, 0, kHalfWidth, kHalfHeight});
    // A half turn puts the frame's origin at the opposite corner, so local y 14 lies near the
    // middle of the screen instead of the top edge.
    top.SetTurned(true);
    BuildHalf(top, duel, 1);

    GameObject& divider = root.AddChild("Divider");
    // Centred on the seam: 4 units above it and 4 below, added last to cover both edges.
    divider.SetRect({0, kHalfHeight - 4, kHalfWidth, 8});
    divider.AddComponent<engine::Image>(theme::kHeader).raycastTarget = false;
}

} // namespace kalova
