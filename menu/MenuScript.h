#pragma once
#include <functional>
// The main menu: title, the three game modes, the profile with its
// change-name dialog, the language choice, the two reward chests and the quit dialog.
#include "engine/Dropdown.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/InputField.h"
#include "engine/Text.h"
#include "engine/WallClock.h"
#include "state/SceneControllers.h"

namespace kalova {

class MenuScript : public engine::ComponentOf<MenuScript> {
public:
    // Layout references.
    engine::Text *textTitle = nullptr, *textSingle = nullptr, *textSingle2 = nullptr, *textDuel = nullptr,
                 *textDuel2 = nullptr, *textMulti = nullptr, *textMulti2 = nullptr;
    engine::Text *textUserName = nullptr, *textUserCoin = nullptr;
    engine::GameObject* panelPlayerInfo = nullptr;
    engine::InputField* inputUserName = nullptr;
    engine::Text *textPlayerInfo_Title = nullptr, *textPlayerInfo_Name = nullptr, *textChangeName = nullptr;
    engine::Dropdown* dropdownLanguage = nullptr;
    engine::Text *textOptions = nullptr, *textLanguage = nullptr;
    engine::Text *textTimeChest = nullptr, *textTimeChestGold = nullptr;
    engine::GameObject* panelChest = nullptr;
    engine::Image* imageChest = nullptr;
    engine::Text *textChestTitle = nullptr, *textChestMessage = nullptr;
    // These two share one place in the chest dialog, and only one is shown at a time: open for the
    // common chest, video for the golden one.
    engine::GameObject *buttonOpenChest = nullptr, *buttonOpenVideo = nullptr;
    engine::Text *textOpenChest = nullptr, *textOpenVideo = nullptr;
    engine::GameObject* panelChestOpen = nullptr;
    engine::Text *textChestOpenTitle = nullptr, *textChestOpenCoin = nullptr;
    engine::Image* imageChestOpen = nullptr;
    engine::GameObject* panelQuit = nullptr;
    engine::Text *textQuitTitle = nullptr, *textQuitMessage = nullptr, *textQuitYes = nullptr, *textQuitNo = nullptr;
    engine::GameObject* panelInfo = nullptr;
    engine::Text *textInfoTitle = nullptr, *textInfoMessage = nullptr;

    // Own state.
    GameController* gameController = nullptr;
    // Found in Awake and null if the scene has none; without it the language list stays empty and
    // choices are ignored.
    LanguageController* languageController = nullptr;
    // Written by RefreshChestTimer together with the timer texts, so what a press does matches
    // what the label says.
    bool isAbleOpenChest = false, isAbleOpenChestGold = false;
    // When each chest was last opened. The earliest time stands for never, which makes the chest
    // ready.
    engine::LocalSeconds dtChest = engine::WallClock::Earliest(), dtChestGold = engine::WallClock::Earliest();
    // The chest pressed last: 0 is common, anything else golden. It carries the choice from the
    // press to the reward.
    int m_idx = 0;

    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;

    void OnGameModeClick(int p_mode);
    void OnChangeNameClick();
    void OnLanguageDropdownChanged();
    void OnChestButtonClick(int p_idx);
    // Shared by the open and video buttons; the outcome depends on m_idx.
    void OnChestOpenClick();
    void OnQuitButtonClick();

    void LoadLanguage();
    void PopulateLanguageDropdown();
    // The menu's words in the language the profile holds, which another copy of the game on the same profile
    // may change at any time; `onLanguageShown` relabels what the menu does not hold itself (the options card).
    void ShowLanguage();
    std::function<void()> onLanguageShown;
    void LoadUserData();
    void ReloadChestTimer();
    void RefreshChestTimer();
    void OnChestOpenRewarded();

    // The words under a chest: the time left, or the word for open; `changesAt` is when they next read otherwise.
    std::string ChestTimerText(engine::LocalSeconds openedAt, int intervalSeconds, bool& isAble,
                               engine::LocalSeconds& changesAt) const;

private:
    void ShowCoins();
    std::string shownLanguage_;
    // When the chests' words were made, when the first of them changes, and in which language.
    engine::LocalSeconds chestTextsMadeAt_ = 0, chestTextsChangeAt_ = 0;
    std::string chestTextsLanguage_;
};

} // namespace kalova
