#include "duel/DuelHeader.h"
#include "locale/LanguageController.h"
#include "locale/NumberFormat.h"
#include "state/GameController.h"
#include "ui/Widgets.h"

namespace kalova {

using engine::GameObject;
using engine::HAlign;

DuelHeaderTexts BuildDuelHeader(GameObject& root, std::function<void()> onBack) {
    DuelHeaderTexts made;
    ui::IconButton(root, "buttonBack", {20, 20, 64, 64}, "Images/Icons/Back", std::move(onBack), theme::kHeader);

    GameObject& profile = ui::Card(root, "Profile", {96, 20, 250, 64}, theme::kCard, 32);
    profile.GetComponent<engine::Image>()->raycastTarget = false;
    GameObject& avatar = profile.AddChild("Avatar");
    avatar.SetRect({8, 8, 48, 48});
    avatar.AddComponent<engine::Image>(theme::kBlue, 24).raycastTarget = false;
    GameObject& person = avatar.AddChild("Person");
    person.SetRect({8, 8, 32, 32});
    person.AddComponent<engine::Image>().SetSprite("Images/Icons/Person");
    person.GetComponent<engine::Image>()->raycastTarget = false;
    made.textUserName = &ui::Label(profile, "textUserName", {64, 0, 176, 64}, "", theme::kBodySize, theme::kInk,
                                   HAlign::Left);
    made.textUserName->bold = true;

    GameObject& purse = ui::Card(root, "Coins", {358, 20, 162, 64}, theme::kCard, 32);
    purse.GetComponent<engine::Image>()->raycastTarget = false;
    GameObject& coin = purse.AddChild("Coin");
    coin.SetRect({10, 10, 44, 44});
    coin.AddComponent<engine::Image>().SetSprite("Images/Icons/Coin");
    coin.GetComponent<engine::Image>()->raycastTarget = false;
    made.textUserCoin = &ui::Label(purse, "textUserCoin", {60, 0, 90, 64}, "", theme::kBodySize, theme::kInk,
                                   HAlign::Right);
    made.textUserCoin->bold = true;

    made.textTitle = &ui::Label(root, "textTitle", {20, 94, 500, 74}, "", 48, theme::kHeader);
    made.textTitle->bold = true;
    made.textDuelPlayer = &ui::Label(root, "textDuelPlayer", {20, 166, 500, 36}, "", theme::kBodySize, theme::kOrange);
    made.textDuelPlayer->bold = true;
    return made;
}

void ShowDuelHeader(engine::Text* textTitle, engine::Text* textUserName, engine::Text* textUserCoin,
                    engine::Text* textDuelPlayer) {
    if (textTitle) textTitle->SetText(LanguageController::GetString("title"));
    if (textDuelPlayer) textDuelPlayer->SetText("[" + LanguageController::GetString("menu_duel") + "]");
    if (textUserName) textUserName->SetText(GameController::GetUserName());
    if (textUserCoin) textUserCoin->SetText(FormatGroupedOrZero(GameController::LoadUserCoin()));
}

} // namespace kalova
