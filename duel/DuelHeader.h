#pragma once
// The top of the duel's setup, level and history screens: a back button, the
// profile name and coins, the game's title and the "[Duel Mode]" caption.
#include <functional>
#include "engine/GameObject.h"
#include "engine/Text.h"

namespace kalova {

struct DuelHeaderTexts {
    engine::Text *textTitle = nullptr, *textUserName = nullptr, *textUserCoin = nullptr, *textDuelPlayer = nullptr;
};

// Lays the header out at the top of `root`; the back button ("buttonBack") runs `onBack`.
DuelHeaderTexts BuildDuelHeader(engine::GameObject& root, std::function<void()> onBack);

// Where a screen's own content may begin below the header, which grows with the text size.
float DuelContentTop();

// Fills the header: title, caption, profile name and the coin count ("0" for none).
void ShowDuelHeader(engine::Text* textTitle, engine::Text* textUserName, engine::Text* textUserCoin,
                    engine::Text* textDuelPlayer);

} // namespace kalova
