/*
 * Builds the name card, the coin purse and the change-name dialog from the shared widget builders,
 * and takes a typed name to the store and back to its label. The builders leave their texts empty
 * and return pointers to them, so the caller fills them in. A typed name passes through TrimBlanks
 * before ApplyNameChange compares it with the stored one, and the label is then set from
 * GameController::userName, not from what was typed.
 */
#include "ui/Profile.h"
#include "engine/Image.h"
#include "engine/RichText.h"
#include "engine/Utf8.h"
#include "locale/NumberFormat.h"
#include "state/GameController.h"
#include "ui/Widgets.h"

namespace kalova::ui {

using engine::GameObject;
using engine::HAlign;

ProfileTexts BuildProfileBar(GameObject& parent, engine::Rect nameCard, engine::Rect purse,
                             std::function<void()> onProfile, const std::string& nameId, const std::string& coinId) {
    ProfileTexts made;
    // `onProfile` decides the name here and is tested again below before it is moved into the
    // button, so the move has to stay last.
    GameObject& profile = Card(parent, onProfile ? "buttonPlayerInfo" : "Profile", nameCard, theme::kCard, 32);
    if (onProfile)
        profile.AddComponent<engine::Button>().AddListener(std::move(onProfile));
    else
        profile.GetComponent<engine::Image>()->raycastTarget = false;
    // The icon's 32 units plus 8 on either side fill the 48 of the plate, whose radius of 24 makes
    // it round.
    GameObject& avatar = profile.AddChild("Avatar");
    avatar.SetRect({8, 8, 48, 48});
    avatar.AddComponent<engine::Image>(theme::kBlue, 24).raycastTarget = false;
    Picture(avatar, "Person", {8, 8, 32, 32}, "Images/Icons/Person");
    // The text starts at 64, past the avatar, and ends 10 short of the card's edge: a card 300
    // wide gives a label 226 wide, from 64 to 290.
    made.textUserName =
        &Label(profile, nameId, {64, 0, nameCard.w - 74, nameCard.h}, "", theme::kBodySize, theme::kInk, HAlign::Left);
    made.textUserName->bold = true;
    made.textUserName->minSize = 14; // a long name typed by the player fits its card

    GameObject& coins = Card(parent, "Coins", purse, theme::kCard, 32);
    coins.GetComponent<engine::Image>()->raycastTarget = false;
    Picture(coins, "Coin", {10, 10, 44, 44}, "Images/Icons/Coin");
    made.textUserCoin =
        &Label(coins, coinId, {60, 0, purse.w - 72, purse.h}, "", theme::kBodySize, theme::kInk, HAlign::Right);
    made.textUserCoin->bold = true;
    return made;
}

PlayerInfoDialog BuildPlayerInfoDialog(GameObject& root, std::function<void()> onChangeName) {
    PlayerInfoDialog made;
    auto dialog = MakeDialog(root, "panelPlayerInfo", 330);
    made.panelPlayerInfo = &dialog.panel;
    made.textPlayerInfo_Title =
        &Label(dialog.card, "textPlayerInfo_Title", {20, 20, 420, 50}, "", theme::kHeadingSize, theme::kHeader);
    made.textPlayerInfo_Title->bold = true;
    made.textPlayerInfo_Name = &Label(dialog.card, "textPlayerInfo_Name", {30, 90, 400, 36}, "", theme::kBodySize,
                                      theme::kInkSoft, HAlign::Left);
    made.inputUserName = &TextField(dialog.card, "inputUserName", {30, 130, 400, 64}, 16);
    made.textChangeName =
        &CaptionButton(dialog.card, "textChangeName", {90, 230, 280, 66}, theme::kTeal, std::move(onChangeName))
             .caption;
    // Finds the button by the name CaptionButton derived from "textChangeName", so it has to come
    // after that call.
    ReturnPresses(*made.inputUserName, dialog.panel, "buttonChangeName");
    // The close handler outlives the local `dialog`, so it captures a plain pointer to the panel.
    GameObject* panel = &dialog.panel;
    IconButton(
        dialog.card, "buttonClosePlayerInfo", {400, 14, 46, 46}, "Images/Icons/Close",
        [panel] { panel->SetActive(false); }, theme::kGrey);
    return made;
}

namespace {

// Unicode's white space, and the invisible marks that look the same in a name
// (zero-width space and joiners, word joiner, byte order mark).
bool IsBlank(char32_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200D) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x2060 ||
           c == 0x3000 || c == 0xFEFF;
}

} // namespace

std::string TrimBlanks(const std::string& typed) {
    // `first` at typed.size() means that no letter has been found yet. For "  Al " (5 bytes) the
    // loop ends with first 2 and last 4, giving "Al"; for an all-blank text first stays 5 and last
    // 0, giving "". Blanks between letters are kept, since `last` moves on past them with the next
    // letter.
    size_t first = typed.size(), last = 0; // the bytes of the first and after the last letter kept
    // The step is the byte length DecodeUtf8 reports for this character, so the cut never falls
    // inside a multi-byte letter; `continue` still takes that step.
    for (size_t i = 0, length = 0; i < typed.size(); i += length) {
        if (IsBlank(engine::DecodeUtf8(typed, i, length))) continue;
        if (first == typed.size()) first = i;
        last = i + length;
    }
    return first < last ? typed.substr(first, last - first) : "";
}

// A null field counts as an empty entry and changes nothing; a null label still lets the name be
// stored.
void ApplyNameChange(const engine::InputField* inputUserName, engine::Text* textUserName) {
    std::string trimmed = TrimBlanks(inputUserName ? inputUserName->text() : "");
    // Left as shown, a default name is not stored: it goes on following the language.
    if (trimmed.empty() || trimmed == GameController::userName) return;
    GameController::SetUserName(trimmed);
    // The name the store kept: the old one when the write failed.
    if (textUserName) textUserName->SetText(engine::EscapeRichText(GameController::userName));
}

// Without a panel to ask, the field is filled. It gets the name as stored, whereas the label in
// ApplyNameChange gets it escaped for rich text.
void ShowNameToChange(engine::InputField* inputUserName, const engine::GameObject* panelPlayerInfo) {
    if (inputUserName && !(panelPlayerInfo && panelPlayerInfo->activeSelf()))
        inputUserName->SetText(GameController::userName);
}

std::string CoinText() { return FormatGroupedOrZero(GameController::LoadUserCoin()); }

} // namespace kalova::ui
