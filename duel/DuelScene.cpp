/*
 * Builds the duel's setup screen: a header, a card with both names, a button for each question
 * mode, a history button and the dialog for changing names. BuildDuelScene adds the DuelMainScript
 * first, and the helpers then store the widgets they make in its fields and bind buttons to its
 * methods. Positions run downwards, each block starting from the height of the one above, and
 * several sizes depend on the text scale.
 */
#include <algorithm>
#include "decor/Decorations.h"
#include "duel/DuelHeader.h"
#include "duel/DuelMainScript.h"
#include "duel/DuelScenes.h"
#include "engine/TextScale.h"
#include "state/SharedObjects.h"
#include "ui/Widgets.h"

namespace kalova {
namespace {

using engine::GameObject;
using engine::HAlign;

// The names card: "Player 1:" and "Player 2:" with the names, and the button that opens the dialog. Larger type
// takes the names' width from the button, which then goes under them on a taller card. Returns the card's height.
float BuildNamesCard(GameObject& root, DuelMainScript& duel) {
    // Beside the names, the second row starts at 14 + 62 = 76 and ends at 128, and a margin of 14
    // gives the height 142. Below them, the rows take 52 each, the button starts at 14 + 104 = 118
    // and the card is 118 + 52 + 14 = 184 high.
    const bool buttonBelow = engine::TextScale::Get() > 1;
    const float rowStep = buttonBelow ? 52 : 62, buttonTop = 14 + 2 * rowStep;
    const float height = buttonBelow ? buttonTop + 52 + 14 : 142;
    GameObject& card = ui::Card(root, "Names", {20, DuelContentTop(), 500, height});
    card.GetComponent<engine::Image>()->raycastTarget = false;
    const engine::Color accents[] = {theme::kBlue, theme::kOrange};
    // Addresses of the component's fields, so the loop can store each new label straight into the
    // right one.
    engine::Text** labels[] = {&duel.textPlayer1, &duel.textPlayer2};
    engine::Text** names[] = {&duel.textName1, &duel.textName2};
    // "Player 1:" grows with the text size; the name beside it gives up the room.
    const float labelWidth = ui::Grown(128), nameX = 56 + labelWidth, nameEnd = buttonBelow ? 484 : 362;
    for (int i = 0; i < 2; ++i) {
        float y = 14 + float(i) * rowStep;
        GameObject& dot = card.AddChild(i == 0 ? "Player1 Mark" : "Player2 Mark");
        // 14 + 24 + 14 fills the row's 52, which centres the mark on it.
        dot.SetRect({18, y + 14, 24, 24});
        dot.AddComponent<engine::Image>(accents[i], 12).raycastTarget = false;
        *labels[i] = &ui::Label(card, i == 0 ? "textPlayer1" : "textPlayer2", {52, y, labelWidth, 52}, "",
                                theme::kBodySize, theme::kInkSoft, HAlign::Left);
        *names[i] = &ui::Label(card, i == 0 ? "textName1" : "textName2", {nameX, y, nameEnd - nameX, 52}, "",
                               theme::kBodySize, theme::kInk, HAlign::Left);
        (*names[i])->bold = true;
    }
    // Below the names, the button ends at 284 + 200 = 484, level with the names' right edge.
    // Beside them, it starts at 370, 8 after the names end at 362, and its middle, 38 + 33 = 71,
    // is half of the card's 142.
    const engine::Rect change = buttonBelow ? engine::Rect{284, buttonTop, 200, 52} : engine::Rect{370, 38, 114, 66};
    // The dialog is built after this card, so the lambda holds the component and reads
    // panelChangeName only when tapped; capturing the pointer's value here would be too early.
    auto made = ui::CaptionButton(
        card, "textChange", change, theme::kTeal, [&duel] { ui::Show(duel.panelChangeName, true); }, theme::kBodySize);
    duel.textChange = &made.caption;
    return height;
}

// Under the names card, which ends at `top`.
// Larger type makes the buttons as wide as the screen allows and, at the largest size, gives "Pilih Mode
// Permainan" two lines, the buttons giving up the room they had around their captions.
void BuildModeButtons(GameObject& root, DuelMainScript& duel, float top) {
    const float scale = engine::TextScale::Get();
    // Two lines of height from scale 1.5 up; below that one line, never under 46.
    const float selectHeight = scale >= 1.5f ? 2 * ui::Grown(37.5f) : std::max(46.f, ui::Grown(37.5f) + 2);
    duel.textSelectGameMode =
        &ui::Label(root, "textSelectGameMode", {20, top + 8, 500, selectHeight}, "", theme::kHeadingSize, theme::kHeader);
    duel.textSelectGameMode->bold = true;
    // Only x, w and h are used from this rect; y is counted separately below. Both widths centre
    // on 270: 20 + 250 and 50 + 220.
    const engine::Rect button = scale > 1 ? engine::Rect{20, 0, 500, scale >= 1.5f ? 60.f : 66.f}
                                          : engine::Rect{50, 0, 440, 70};
    // From the top of one button to the next: 70 + 12 = 82 at normal size, 66 + 12 = 78 when
    // larger and 60 + 6 = 66 from scale 1.5 up.
    const float step = button.h + (scale >= 1.5f ? 6 : 12);
    struct Mode {
        const char* caption;
        engine::Text* DuelMainScript::*field;
        engine::Color color;
    };
    // Paired with kQuestionModes by index: the entries must stand in the same order, and there
    // must be one for each mode, or a caption would start the wrong mode or the loop would read
    // past this array.
    const Mode modes[] = {{"textModeChoice", &DuelMainScript::textModeChoice, theme::kBlue},
                          {"textModeInput", &DuelMainScript::textModeInput, theme::kOrange},
                          {"textModeTrueFalse", &DuelMainScript::textModeTrueFalse, theme::kTeal},
                          {"textModeBiggerSmaller", &DuelMainScript::textModeBiggerSmaller, theme::kPurple},
                          {"textModeMemorize", &DuelMainScript::textModeMemorize, theme::kPink}};
    // The heading starts at top + 8, so this leaves 8 between it and the first button.
    float y = top + 16 + selectHeight;
    for (size_t i = 0; i < kQuestionModes.size(); ++i) {
        const QuestionMode mode = kQuestionModes[i];
        auto made = ui::CaptionButton(
            root, modes[i].caption, {button.x, y, button.w, button.h}, modes[i].color,
            [&duel, mode] { duel.OnModeButtonClick(mode); }, 28);
        duel.*modes[i].field = &made.caption;
        y += step;
    }
}

// Fills the component's name fields, labels and panel pointer. The second label and field repeat
// the first pair 108 lower: 84 becomes 192 and 120 becomes 228.
void BuildChangeNameDialog(GameObject& root, DuelMainScript& duel) {
    auto dialog = ui::MakeDialog(root, "panelChangeName", 420);
    duel.panelChangeName = &dialog.panel;
    duel.textChangeNameTitle =
        &ui::Label(dialog.card, "textChangeNameTitle", {60, 20, 340, 50}, "", theme::kHeadingSize, theme::kHeader);
    duel.textChangeNameTitle->bold = true;
    duel.textInputPlayer1 = &ui::Label(dialog.card, "textInputPlayer1", {30, 84, 400, 34}, "", theme::kBodySize,
                                       theme::kInkSoft, HAlign::Left);
    duel.inputName1 = &ui::TextField(dialog.card, "inputName1", {30, 120, 400, 60}, 16);
    duel.textInputPlayer2 = &ui::Label(dialog.card, "textInputPlayer2", {30, 192, 400, 34}, "", theme::kBodySize,
                                       theme::kInkSoft, HAlign::Left);
    duel.inputName2 = &ui::TextField(dialog.card, "inputName2", {30, 228, 400, 60}, 16);
    duel.textChangeNames =
        &ui::CaptionButton(dialog.card, "textChangeNames", {110, 322, 240, 66}, theme::kTeal, [&duel] {
             duel.OnChangeNameButtonClick();
         }).caption;
    for (engine::InputField* field : {duel.inputName1, duel.inputName2})
        ui::ReturnPresses(*field, dialog.panel, "buttonChangeNames");
    // The close button's lambda runs long after the local dialog is gone, so it captures this
    // pointer by value.
    GameObject* panel = &dialog.panel;
    ui::IconButton(
        dialog.card, "buttonCloseChangeName", {400, 14, 46, 46}, "Images/Icons/Close",
        [panel] { panel->SetActive(false); }, theme::kGrey);
}

} // namespace

// The component has to exist before the header, card, buttons and dialog, since their lambdas
// refer to it and their texts are stored in it.
void BuildDuelScene() {
    AddSharedObjects();
    GameObject& root = ui::ScreenRoot();
    decor::AddDriftingProps(root);
    auto& duel = root.AddComponent<DuelMainScript>();
    DuelHeaderTexts header = BuildDuelHeader(root, [&duel] { duel.OnBackButtonClick(); });
    duel.textTitle = header.textTitle;
    duel.textUserName = header.textUserName;
    duel.textUserCoin = header.textUserCoin;
    duel.textDuelPlayer = header.textDuelPlayer;

    // The card is built first, as its returned height places the mode buttons: 142 or 184 below
    // the content top.
    BuildModeButtons(root, duel, DuelContentTop() + BuildNamesCard(root, duel));

    const float wider = engine::TextScale::Get() > 1 ? 20 : 0; // for "Riwayat" clear of its icon
    // Widening by 20 on each side keeps the middle at 270: 150 + 120 at normal size, 130 + 140
    // when larger.
    auto history = ui::CaptionButton(
        root, "textHistory", {150 - wider, 884, 240 + 2 * wider, 60}, theme::kHeader,
        [] { GameController::LoadScene("DuelHistoryScene"); }, theme::kBodySize);
    duel.textHistory = &history.caption;
    // The icon covers 34 to 66 and the caption's box starts at 70, so they do not overlap. The box
    // ends 20 before the button's edge at either width: 220 of 240, or 260 of 280.
    history.caption.gameObject().SetRect({70, 0, 150 + 2 * wider, 60});
    GameObject& icon = history.object.AddChild("History Icon");
    icon.SetRect({34, 14, 32, 32});
    auto& picture = icon.AddComponent<engine::Image>();
    picture.SetSprite("Images/Icons/History");
    picture.raycastTarget = false;

    BuildChangeNameDialog(root, duel);
}

} // namespace kalova
