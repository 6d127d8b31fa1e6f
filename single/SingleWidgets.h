#pragma once
// Pieces the three single-player screens share: the header (back button,
// profile name, coins and the game's title), the change-name dialog of the
// mode and level screens, and the small text helpers their scripts use.
#include <functional>
#include <string>
#include "engine/GameObject.h"
#include "engine/InputField.h"
#include "engine/Text.h"
#include "locale/LanguageController.h"

namespace kalova::single {

struct HeaderTexts {
    engine::Text *textUserName = nullptr, *textUserCoin = nullptr, *textTitle = nullptr;
};

// Lays the header out at the top of `parent`. The back button ("buttonBack")
// runs `onBack`; with `onProfile` the name card is the button "buttonPlayerInfo".
// `nameId` and `coinId` name the two texts, as each screen's layout calls them.
HeaderTexts BuildHeader(engine::GameObject& parent, std::function<void()> onBack, const std::string& nameId,
                        const std::string& coinId, std::function<void()> onProfile = nullptr);

// Where a screen's own content may begin below the header.
constexpr float kContentTop = 176;

// A round plate with a white picture on it (icons of cards, pills and dialog tops); takes no taps.
void Badge(engine::GameObject& parent, engine::Rect rect, engine::Color plate, const char* sprite);

struct PlayerInfoDialog {
    engine::GameObject* panelPlayerInfo = nullptr;
    engine::InputField* inputUserName = nullptr;
    engine::Text *textPlayerInfo_Title = nullptr, *textPlayerInfo_Name = nullptr, *textChangeName = nullptr;
};
// The change-name dialog ("panelPlayerInfo", hidden at first); its button runs `onChangeName`.
PlayerInfoDialog BuildPlayerInfoDialog(engine::GameObject& root, std::function<void()> onChangeName);

// The change-name dialog's action: the typed name without surrounding white
// space is stored and shown; an empty or all-blank entry keeps the old name.
void ApplyNameChange(const engine::InputField* inputUserName, engine::Text* textUserName);

// The colour of a question mode, the same on every single-player screen
// (modes outside 0 to 3 take the memorize colour).
engine::Color ModeColor(int mode);

// The coin count as every header shows it: grouped, "0" for none.
std::string CoinText();

// The text of a key in the saved language.
inline std::string T(const char* key) { return LanguageController::GetString(key); }

inline void SetLabel(engine::Text* text, const std::string& value) {
    if (text) text->SetText(value);
}

} // namespace kalova::single
