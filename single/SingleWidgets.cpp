#include "single/SingleWidgets.h"
#include "engine/Image.h"
#include "locale/NumberFormat.h"
#include "state/GameController.h"
#include "ui/Widgets.h"

namespace kalova::single {

using engine::GameObject;
using engine::HAlign;

namespace {

// A round picture that never takes a tap: the parts of a card that carries no control.
void Picture(GameObject& parent, const std::string& name, engine::Rect rect, const std::string& sprite) {
    GameObject& o = parent.AddChild(name);
    o.SetRect(rect);
    auto& image = o.AddComponent<engine::Image>();
    image.SetSprite(sprite);
    image.raycastTarget = false;
}

} // namespace

HeaderTexts BuildHeader(GameObject& parent, std::function<void()> onBack, const std::string& nameId,
                        const std::string& coinId, std::function<void()> onProfile) {
    HeaderTexts made;
    ui::IconButton(parent, "buttonBack", {20, 20, 64, 64}, "Images/Icons/Back", std::move(onBack), theme::kHeader);

    GameObject& profile = ui::Card(parent, onProfile ? "buttonPlayerInfo" : "Profile", {96, 20, 250, 64}, theme::kCard, 32);
    if (onProfile) profile.AddComponent<engine::Button>().AddListener(std::move(onProfile));
    else profile.GetComponent<engine::Image>()->raycastTarget = false;
    GameObject& avatar = profile.AddChild("Avatar");
    avatar.SetRect({8, 8, 48, 48});
    avatar.AddComponent<engine::Image>(theme::kBlue, 24).raycastTarget = false;
    Picture(avatar, "Person", {8, 8, 32, 32}, "Images/Icons/Person");
    made.textUserName = &ui::Label(profile, nameId, {64, 0, 176, 64}, "", theme::kBodySize, theme::kInk, HAlign::Left);
    made.textUserName->bold = true;

    GameObject& purse = ui::Card(parent, "Coins", {358, 20, 162, 64}, theme::kCard, 32);
    purse.GetComponent<engine::Image>()->raycastTarget = false;
    Picture(purse, "Coin", {10, 10, 44, 44}, "Images/Icons/Coin");
    made.textUserCoin = &ui::Label(purse, coinId, {60, 0, 90, 64}, "", theme::kBodySize, theme::kInk, HAlign::Right);
    made.textUserCoin->bold = true;

    made.textTitle = &ui::Label(parent, "textTitle", {20, 94, 500, 74}, "", 48, theme::kHeader);
    made.textTitle->bold = true;
    return made;
}

void Badge(GameObject& parent, engine::Rect rect, engine::Color plate, const char* sprite) {
    GameObject& badge = parent.AddChild("Badge");
    badge.SetRect(rect);
    badge.AddComponent<engine::Image>(plate, rect.h / 2).raycastTarget = false;
    Picture(badge, "Picture", engine::Rect{0, 0, rect.w, rect.h}.Inset(rect.h * 0.22f), sprite);
}

PlayerInfoDialog BuildPlayerInfoDialog(GameObject& root, std::function<void()> onChangeName) {
    PlayerInfoDialog made;
    auto dialog = ui::MakeDialog(root, "panelPlayerInfo", 330);
    made.panelPlayerInfo = &dialog.panel;
    made.textPlayerInfo_Title = &ui::Label(dialog.card, "textPlayerInfo_Title", {20, 20, 420, 50}, "",
                                           theme::kHeadingSize, theme::kHeader);
    made.textPlayerInfo_Title->bold = true;
    made.textPlayerInfo_Name = &ui::Label(dialog.card, "textPlayerInfo_Name", {30, 90, 400, 36}, "", theme::kBodySize,
                                          theme::kInkSoft, HAlign::Left);
    made.inputUserName = &ui::TextField(dialog.card, "inputUserName", {30, 130, 400, 64}, 16);
    made.textChangeName =
        &ui::CaptionButton(dialog.card, "textChangeName", {90, 230, 280, 66}, theme::kTeal, std::move(onChangeName))
             .caption;
    GameObject* panel = &dialog.panel;
    ui::IconButton(dialog.card, "buttonClosePlayerInfo", {400, 14, 46, 46}, "Images/Icons/Close",
                   [panel] { panel->SetActive(false); }, theme::kGrey);
    return made;
}

void ApplyNameChange(const engine::InputField* inputUserName, engine::Text* textUserName) {
    std::string typed = inputUserName ? inputUserName->text() : "";
    const char* blanks = " \t\r\n\f\v";
    size_t first = typed.find_first_not_of(blanks);
    if (first == std::string::npos) return;
    std::string trimmed = typed.substr(first, typed.find_last_not_of(blanks) - first + 1);
    GameController::SetUserName(trimmed);
    SetLabel(textUserName, trimmed);
}

engine::Color ModeColor(int mode) {
    const engine::Color colors[] = {theme::kBlue, theme::kOrange, theme::kTeal, theme::kPurple, theme::kPink};
    return colors[mode >= 0 && mode < 4 ? mode : 4];
}

std::string CoinText() { return FormatGroupedOrZero(GameController::LoadUserCoin()); }

} // namespace kalova::single
