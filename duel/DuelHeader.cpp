/*
 * Builds and fills the header shared by the duel screens. BuildDuelHeader creates the texts empty
 * and returns pointers to them; the screen keeps these and passes them to ShowDuelHeader, which
 * writes the words. Positions are worked out from the title downward, so larger type pushes the
 * caption and the screen's content down together.
 */
#include "duel/DuelHeader.h"
#include <algorithm>
#include "engine/RichText.h"
#include "locale/LanguageController.h"
#include "state/GameController.h"
#include "ui/Profile.h"
#include "ui/ProfileWatch.h"
#include "ui/Widgets.h"

namespace kalova {

using engine::GameObject;
using engine::HAlign;

namespace {

constexpr float kTitleTop = 94, kTitleSize = 48;

engine::Rect DuelPlayerRect() {
    return {20, kTitleTop + ui::TitleBandHeight(kTitleSize) - 2, 500, std::max(36.f, ui::Grown(30) + 2)};
}

} // namespace

// Derived from the caption's own rectangle, so the two cannot drift apart.
float DuelContentTop() {
    const engine::Rect caption = DuelPlayerRect();
    return caption.y + caption.h + 12;
}

DuelHeaderTexts BuildDuelHeader(GameObject& root, std::function<void()> onBack) {
    DuelHeaderTexts made;
    ui::IconButton(root, "buttonBack", {20, 20, 64, 64}, "Images/Icons/Back", std::move(onBack), theme::kHeader);

    ui::ProfileTexts profile = ui::BuildProfileBar(root, {96, 20, 250, 64}, {358, 20, 162, 64}, nullptr);
    made.textUserName = profile.textUserName;
    made.textUserCoin = profile.textUserCoin;

    made.textTitle =
        &ui::Label(root, "textTitle", {20, kTitleTop, 500, ui::TitleBandHeight(kTitleSize)}, "", kTitleSize, theme::kHeader);
    made.textTitle->bold = true;
    made.textDuelPlayer = &ui::Label(root, "textDuelPlayer", DuelPlayerRect(), "", theme::kBodySize, theme::kOrange);
    made.textDuelPlayer->bold = true;
    // Another copy of the game may change the name or the coins meanwhile.
    ui::ProfileWatch::Add(root, [name = made.textUserName, coins = made.textUserCoin] {
        // The null title and caption are skipped, so only the name and coins are rewritten. The
        // lambda holds copies of the pointers because `made` is a local.
        ShowDuelHeader(nullptr, name, coins, nullptr);
    });
    return made;
}

void ShowDuelHeader(engine::Text* textTitle, engine::Text* textUserName, engine::Text* textUserCoin,
                    engine::Text* textDuelPlayer) {
    if (textTitle) textTitle->SetText(LanguageController::GetString("title"));
    if (textDuelPlayer) textDuelPlayer->SetText("[" + LanguageController::GetString("menu_duel") + "]");
    // A name can hold characters that rich text would read as markup; escaping shows them as
    // typed.
    if (textUserName) textUserName->SetText(engine::EscapeRichText(GameController::GetUserName()));
    if (textUserCoin) textUserCoin->SetText(ui::CoinText());
}

} // namespace kalova
