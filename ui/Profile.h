#pragma once
// The player's profile as every screen shows it: the name card and the coin
// purse at the top, the change-name dialog, and the name change itself.
#include <functional>
#include <string>
#include "engine/GameObject.h"
#include "engine/InputField.h"
#include "engine/Text.h"

namespace kalova::ui {

struct ProfileTexts {
    engine::Text *textUserName = nullptr, *textUserCoin = nullptr;
};

// The name card in `nameCard` and the coin purse in `purse`. With `onProfile`
// the card is the button "buttonPlayerInfo" that opens the change-name dialog.
ProfileTexts BuildProfileBar(engine::GameObject& parent, engine::Rect nameCard, engine::Rect purse,
                             std::function<void()> onProfile, const std::string& nameId = "textUserName",
                             const std::string& coinId = "textUserCoin");

struct PlayerInfoDialog {
    engine::GameObject* panelPlayerInfo = nullptr;
    engine::InputField* inputUserName = nullptr;
    engine::Text *textPlayerInfo_Title = nullptr, *textPlayerInfo_Name = nullptr, *textChangeName = nullptr;
};
// The change-name dialog ("panelPlayerInfo", hidden at first); its button runs `onChangeName`.
PlayerInfoDialog BuildPlayerInfoDialog(engine::GameObject& root, std::function<void()> onChangeName);

// A typed name without the white space around it, by Unicode's definition
// (no-break, ideographic and the other wide spaces too, and zero-width marks).
std::string TrimBlanks(const std::string& typed);

// The change-name dialog's action: the trimmed name is stored and shown; an
// empty or all-blank entry keeps the old name.
void ApplyNameChange(const engine::InputField* inputUserName, engine::Text* textUserName);

// The stored name in the change-name field, unless its dialog is open: the
// player may be typing there while another copy changes the profile.
void ShowNameToChange(engine::InputField* inputUserName, const engine::GameObject* panelPlayerInfo);

// The coin count as every purse shows it: grouped, "0" for none.
std::string CoinText();

} // namespace kalova::ui
