/*
 * Runs the main menu: fills the labels with words and profile data, counts down to the next chest,
 * pays chests out and starts the game modes. Start shows everything once and leaves a callback
 * with ui::ProfileWatch that brings it up to date. ReloadChestTimer reads the stored chest times
 * and RefreshChestTimer turns them into words and able flags, so they run in that order. A click
 * on a chest stores its index in m_idx, on which the later steps rely; the golden chest may first
 * wait for a video, which Update notices by polling a flag.
 */
#include "menu/MenuScript.h"
#include <algorithm>
#include <cstdio>
#include <limits>
#include "engine/Input.h"
#include "engine/Random.h"
#include "engine/RichText.h"
#include "menu/AdsManagerScript.h"
#include "ui/LocalizedText.h"
#include "ui/Profile.h"
#include "ui/Texts.h"
#include "ui/Widgets.h"
#include "ui/ProfileWatch.h"

namespace kalova {
namespace {

struct ChestRule {
    int intervalSeconds;
    int minCoins, maxCoinsExclusive;
    const char* closedImage;
    const char* openImage;
    const char* titleKey;
    const char* messageKey;
};

// One hour between openings here, and four for the golden chest (14400 / 3600).
constexpr ChestRule kCommon{
    3600, 50, 100, "Images/ChestClose2", "Images/ChestOpen2", "common_chest", "common_chest_message"};
constexpr ChestRule kGolden{
    14400, 100, 500, "Images/ChestClose", "Images/ChestOpen", "golden_chest", "golden_chest_message"};

// Any index other than 0 gives the golden rule, in step with the p_idx == 0 tests below.
const ChestRule& RuleOf(int idx) { return idx == 0 ? kCommon : kGolden; }

} // namespace

// Either controller may be missing, so the methods that use them test for null first.
void MenuScript::Awake() {
    SceneControllers found = SceneControllers::Find();
    gameController = found.game;
    languageController = found.language;
}

void MenuScript::Start() {
    GameController::SetUserNameProperty(GameController::GetUserName());
    PopulateLanguageDropdown();
    ShowLanguage();
    LoadUserData();
    ReloadChestTimer();
    RefreshChestTimer();
    ui::ProfileWatch::Add(gameObject(), [this] {
        // The drop-down is filled again only when the language differs from the one shown; the
        // user data and timers are renewed on each call.
        if (LanguageController::Language() != shownLanguage_) {
            PopulateLanguageDropdown();
            ShowLanguage();
        }
        LoadUserData();
        ReloadChestTimer();
        RefreshChestTimer();
    });
    // No outside code asks for the first video, so the menu does when it opens.
    if (AdsManagerScript::Instance) AdsManagerScript::Instance->LoadRewardedAds();
}

void MenuScript::Update() {
    if (engine::Input::GetKeyDown("Escape")) OnQuitButtonClick();
    AdsManagerScript* ads = AdsManagerScript::Instance;
    if (ads && ads->IsRewardedAdsDisplayed) {
        // Cleared before the payout, so that one video pays once and not again on the next frame.
        ads->IsRewardedAdsDisplayed = false;
        OnChestOpenRewarded();
    }
}

void MenuScript::LoadLanguage() {
    ui::SetText(textTitle, ui::T("title"));
    ui::SetText(textSingle, ui::T("menu_single"));
    ui::SetText(textSingle2, ui::T("menu_single2"));
    ui::SetText(textDuel, ui::T("menu_duel"));
    ui::SetText(textDuel2, ui::T("menu_duel2"));
    ui::SetText(textMulti, ui::T("menu_multi"));
    ui::SetText(textMulti2, ui::T("menu_multi2"));
    ui::SetText(textPlayerInfo_Title, ui::T("player_info"));
    ui::SetText(textPlayerInfo_Name, ui::T("name") + ":");
    ui::SetText(textChangeName, ui::T("change") + " " + ui::T("name"));
    ui::SetText(textOptions, ui::T("options"));
    ui::SetText(textLanguage, ui::T("language"));
    ui::SetText(textOpenChest, ui::T("open"));
    ui::SetText(textOpenVideo, ui::T("watch_video"));
    ui::SetText(textQuitTitle, ui::T("quit") + " " + ui::T("application"));
    ui::SetText(textQuitMessage, ui::T("are_you_sure"));
    ui::SetText(textQuitYes, ui::T("yes"));
    ui::SetText(textQuitNo, ui::T("no"));
    ui::SetText(textInfoTitle, ui::T("info_title"));
    ui::SetText(textInfoMessage, ui::T("info_message"));
    ui::LocalizedText::RelabelScene();
}

// Clears first, so that a repeated call does not double the entries. The value is set without
// notice because a notice would run OnLanguageDropdownChanged for a choice nobody made.
void MenuScript::PopulateLanguageDropdown() {
    if (!dropdownLanguage || !languageController) return;
    dropdownLanguage->ClearOptions();
    dropdownLanguage->AddOptions(languageController->Languages());
    dropdownLanguage->SetValueWithoutNotify(languageController->GetLanguageIndex());
}

void MenuScript::OnLanguageDropdownChanged() {
    if (!dropdownLanguage || !languageController) return;
    languageController->SetLanguageIndex(dropdownLanguage->value());
    // Read back from the controller, so that the field shows the language really in use.
    dropdownLanguage->SetValueWithoutNotify(languageController->GetLanguageIndex());
    ShowLanguage();
}

void MenuScript::ShowLanguage() {
    shownLanguage_ = LanguageController::Language();
    LoadLanguage();
    if (onLanguageShown) onLanguageShown();
}

void MenuScript::LoadUserData() {
    // A name may hold characters that rich text would take for markup; escaped, they show as
    // typed.
    ui::SetText(textUserName, engine::EscapeRichText(GameController::GetUserName()));
    ui::ShowNameToChange(inputUserName, panelPlayerInfo);
    ShowCoins();
}

void MenuScript::ShowCoins() { ui::SetText(textUserCoin, ui::CoinText()); }

void MenuScript::OnChangeNameClick() {
    ui::ApplyNameChange(inputUserName, textUserName);
    ui::Show(panelPlayerInfo, false);
}

void MenuScript::ReloadChestTimer() {
    // A stored time that cannot be parsed becomes the earliest one, so the chest counts as opened
    // long ago and is ready.
    if (!engine::WallClock::Parse(GameController::GetTimeChest(), dtChest)) dtChest = engine::WallClock::Earliest();
    if (!engine::WallClock::Parse(GameController::GetTimeChestGold(), dtChestGold))
        dtChestGold = engine::WallClock::Earliest();
}

// With an interval of 3600 and 100 seconds gone, 3500 are left: 0 hours, 58 minutes, 20 seconds.
// The text is 58 with the word for minute, and it next changes in 21 seconds, when 3479 are left
// and the minutes read 57. With 45 left it shows the seconds and changes each second.
std::string MenuScript::ChestTimerText(engine::LocalSeconds openedAt, int intervalSeconds, bool& isAble,
                                       engine::LocalSeconds& changesAt) const {
    std::string hour = ui::T("hour"), minute = ui::T("minute"), second = ui::T("second");
    const engine::LocalSeconds now = engine::WallClock::Now();
    float elapsed = float(now - openedAt);
    if (elapsed >= float(intervalSeconds)) {
        isAble = true;
        changesAt = std::numeric_limits<engine::LocalSeconds>::max(); // until the chest is opened
        return ui::T("open");
    }
    isAble = false;
    // Whole hours, minutes and seconds of the time left; days are not shown.
    long long left = (long long)(float(intervalSeconds) - elapsed);
    int h = int(left / 3600 % 24), m = int(left / 60 % 60), s = int(left % 60);
    // Seconds show in the last minute only; before it the words change with the minute.
    changesAt = now + (h == 0 && m == 0 ? 1 : s + 1);
    if (h == 0 && m == 0) return std::to_string(s) + second;
    if (h != 0 && m != 0) return std::to_string(h) + hour + " " + std::to_string(m) + minute;
    if (h != 0) return std::to_string(h) + hour;
    return std::to_string(m) + minute;
}

// Sets both able flags along with the words. The next change is the earlier of the two: if one
// chest changes in 21 seconds and the other is ready, whose time is the largest value, the words
// are made again in 21 seconds.
void MenuScript::RefreshChestTimer() {
    engine::LocalSeconds common = 0, golden = 0;
    ui::SetText(textTimeChest, ChestTimerText(dtChest, kCommon.intervalSeconds, isAbleOpenChest, common));
    ui::SetText(textTimeChestGold, ChestTimerText(dtChestGold, kGolden.intervalSeconds, isAbleOpenChestGold, golden));
    chestTextsMadeAt_ = engine::WallClock::Now();
    chestTextsChangeAt_ = std::min(common, golden);
    chestTextsLanguage_ = LanguageController::Language();
}

void MenuScript::FixedUpdate() {
    // The words are made again only when they can read otherwise: the clock reached their next change
    // or was set back, or the language changed.
    const engine::LocalSeconds now = engine::WallClock::Now();
    if (now >= chestTextsChangeAt_ || now < chestTextsMadeAt_ || LanguageController::Language() != chestTextsLanguage_)
        RefreshChestTimer();
}

// Decides by the flags of the last RefreshChestTimer. The index is stored even when the chest is
// not ready.
void MenuScript::OnChestButtonClick(int p_idx) {
    m_idx = p_idx;
    const ChestRule& rule = RuleOf(p_idx);
    bool able = p_idx == 0 ? isAbleOpenChest : isAbleOpenChestGold;
    if (able) {
        if (imageChest) imageChest->SetSprite(GameController::LoadSprite(rule.closedImage));
        ui::SetText(textChestTitle, ui::T(rule.titleKey));
        ui::SetText(textChestMessage, ui::T(rule.messageKey));
        ui::Show(buttonOpenChest, p_idx == 0);
        ui::Show(buttonOpenVideo, p_idx != 0);
        ui::Show(panelChest, true);
        return;
    }
    ui::SetText(textInfoTitle, ui::T("info_title"));
    engine::Text* timer = p_idx == 0 ? textTimeChest : textTimeChestGold;
    // Copies the words now under the chest; the notice does not count down while it is open.
    ui::SetText(textInfoMessage, ui::T("info_message") + (timer ? timer->text() : "") + "!");
    ui::Show(panelInfo, true);
}

// The common chest pays straight away, and so does the golden one if the ads script has
// IsRewardedAds set.
void MenuScript::OnChestOpenClick() {
    AdsManagerScript* ads = AdsManagerScript::Instance;
    if (m_idx == 0 || (ads && ads->IsRewardedAds)) {
        OnChestOpenRewarded();
    } else {
        if (!ads || !ads->IsRewardedAdsLoaded()) {
            ui::SetText(textInfoTitle, ui::T("info_title"));
            ui::SetText(textInfoMessage, ui::T("chest_offline"));
            ui::Show(panelInfo, true);
        }
        // Nothing is paid here. When IsRewardedAdsDisplayed is raised, Update calls
        // OnChestOpenRewarded, which still finds the chest in m_idx.
        if (ads) ads->ShowRewardedAds();
    }
    ui::Show(panelChest, false);
}

// The coins are drawn first, but they count only if ClaimChest accepts the claim; the opened-chest
// panel is shown in that case alone.
void MenuScript::OnChestOpenRewarded() {
    const ChestRule& rule = RuleOf(m_idx);
    int coins = engine::Random::Range(rule.minCoins, rule.maxCoinsExclusive);
    const bool paid = GameController::ClaimChest(m_idx, rule.intervalSeconds, coins);
    // Another copy of the game may have opened it meanwhile: the timers show the stored times.
    ReloadChestTimer();
    RefreshChestTimer();
    ShowCoins();
    ui::Show(panelChest, false);
    if (!paid) {
        // The flags are fresh by now, so this shows the time left if the chest is closed again. It
        // has to come after panelChest is hidden, because it may show that panel itself.
        OnChestButtonClick(m_idx);
        return;
    }
    if (imageChestOpen) imageChestOpen->SetSprite(GameController::LoadSprite(rule.openImage));
    ui::SetText(textChestOpenTitle, ui::T(rule.titleKey));
    if (gameController) gameController->PlaySoundFile("Sounds/SoundBell");
    ui::SetText(textChestOpenCoin, std::to_string(coins));
    ui::Show(panelChestOpen, true);
}

// Stores the mode before the scene is loaded. 1 opens the duel, 2 the multiplayer scene, and any
// other number the single one.
void MenuScript::OnGameModeClick(int p_mode) {
    GameController::SetGameMode(p_mode);
    GameController::LoadScene(p_mode == 1 ? "DuelScene" : p_mode == 2 ? "MultiScene" : "SingleScene");
}

void MenuScript::OnQuitButtonClick() { ui::Show(panelQuit, true); }

} // namespace kalova
