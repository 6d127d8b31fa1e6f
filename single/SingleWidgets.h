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
#include "questions/QuestionMode.h"
#include "ui/Profile.h"

namespace kalova::single {

struct HeaderTexts {
    engine::Text *textUserName = nullptr, *textUserCoin = nullptr, *textTitle = nullptr;
};

// Lays the header out at the top of `parent`. The back button ("buttonBack")
// runs `onBack`; with `onProfile` the name card is the button "buttonPlayerInfo".
// `nameId` and `coinId` name the two texts, as each screen's layout calls them.
HeaderTexts BuildHeader(engine::GameObject& parent, std::function<void()> onBack, const std::string& nameId,
                        const std::string& coinId, std::function<void()> onProfile = nullptr);

// Where a screen's own content may begin below the header, whose title grows with the text size.
float ContentTop();

// The colour of a question mode, the same on every single-player screen.
engine::Color ModeColor(QuestionMode mode);

} // namespace kalova::single
