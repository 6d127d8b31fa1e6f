#include "menu/MenuScene.h"
#include "decor/Decorations.h"
#include "engine/SceneManager.h"
#include "menu/AccessOptionsPanel.h"
#include "menu/AdsManagerScript.h"
#include "menu/DailyGoalPanel.h"
#include "menu/GPGManager.h"
#include "menu/LauncherScript.h"
#include "menu/MenuScript.h"
#include "menu/PlayerChips.h"
#include "menu/PlayerChooser.h"
#include "state/GameMusic.h"
#include "state/SharedObjects.h"
#include "ui/LocalizedText.h"
#include "ui/Profile.h"
#include "ui/ProfileNotice.h"
#include "ui/Widgets.h"

namespace kalova {
namespace {

using engine::GameObject;
using engine::HAlign;
using engine::Rect;

// One of the three big mode buttons: a caption over a smaller sub-caption.
void ModeButton(GameObject& parent, MenuScript& menu, const char* caption, const char* sub, float y,
                engine::Color color, int mode, const char* icon, engine::Text*& captionRef, engine::Text*& subRef) {
    auto made = ui::CaptionButton(
        parent, caption, {50, y, 440, 100}, color, [&menu, mode] { menu.OnGameModeClick(mode); }, 32);
    made.caption.gameObject().SetRect({96, 10, 330, 50});
    made.caption.align = HAlign::Left;
    captionRef = &made.caption;
    subRef = &ui::Label(made.object, sub, {96, 56, 330, 32}, "", theme::kSmallSize, theme::kWhite.WithAlpha(230),
                        HAlign::Left);
    GameObject& badge = made.object.AddChild("Mode Icon");
    badge.SetRect({20, 20, 60, 60});
    auto& plate = badge.AddComponent<engine::Image>(theme::kWhite.WithAlpha(60), 30);
    plate.raycastTarget = false;
    GameObject& picture = badge.AddChild("Picture");
    picture.SetRect({12, 12, 36, 36});
    auto& image = picture.AddComponent<engine::Image>();
    image.SetSprite(icon);
    image.raycastTarget = false;
}

// A chest card: the chest picture as the button, its timer under it.
engine::Text& ChestCard(GameObject& parent, MenuScript& menu, const char* name, float x, const char* picture, int idx,
                        engine::Color accent) {
    GameObject& card = ui::Card(parent, std::string(name) + " Card", {x, 572, 210, 200});
    GameObject& chest = card.AddChild(name);
    chest.SetRect({25, 10, 160, 140});
    chest.AddComponent<engine::Image>().SetSprite(picture);
    chest.AddComponent<engine::Button>().AddListener([&menu, idx] { menu.OnChestButtonClick(idx); });
    GameObject& pill = card.AddChild("Timer");
    pill.SetRect({20, 150, 170, 40});
    pill.AddComponent<engine::Image>(accent, 20).raycastTarget = false;
    auto& timer = ui::Label(pill, idx == 0 ? "textTimeChest" : "textTimeChestGold", {0, 0, 170, 40}, "",
                            theme::kBodySize, theme::kWhite);
    timer.bold = true;
    return timer;
}

void BuildDialogs(GameObject& root, MenuScript& menu) {
    // Change name.
    ui::PlayerInfoDialog player = ui::BuildPlayerInfoDialog(root, [&menu] { menu.OnChangeNameClick(); });
    menu.panelPlayerInfo = player.panelPlayerInfo;
    menu.inputUserName = player.inputUserName;
    menu.textPlayerInfo_Title = player.textPlayerInfo_Title;
    menu.textPlayerInfo_Name = player.textPlayerInfo_Name;
    menu.textChangeName = player.textChangeName;

    // A chest that may be opened.
    auto chest = ui::MakeDialog(root, "panelChest", 520);
    menu.panelChest = &chest.panel;
    menu.textChestTitle =
        &ui::Label(chest.card, "textChestTitle", {20, 20, 420, 50}, "", theme::kHeadingSize, theme::kHeader);
    menu.textChestTitle->bold = true;
    GameObject& chestImage = chest.card.AddChild("imageChest");
    chestImage.SetRect({130, 80, 200, 170});
    menu.imageChest = &chestImage.AddComponent<engine::Image>();
    menu.textChestMessage = &ui::Label(chest.card, "textChestMessage", {30, 260, 400, 110}, "", theme::kBodySize);
    auto open = ui::CaptionButton(chest.card, "textOpenChest", {110, 400, 240, 76}, theme::kOrange,
                                  [&menu] { menu.OnChestOpenClick(); });
    menu.buttonOpenChest = &open.object;
    menu.textOpenChest = &open.caption;
    auto video = ui::CaptionButton(chest.card, "textOpenVideo", {110, 400, 240, 76}, theme::kPurple,
                                   [&menu] { menu.OnChestOpenClick(); });
    menu.buttonOpenVideo = &video.object;
    menu.textOpenVideo = &video.caption;
    GameObject* chestPanel = &chest.panel;
    ui::IconButton(
        chest.card, "buttonCloseChest", {400, 14, 46, 46}, "Images/Icons/Close",
        [chestPanel] { chestPanel->SetActive(false); }, theme::kGrey);

    // An opened chest.
    auto opened = ui::MakeDialog(root, "panelChestOpen", 470);
    menu.panelChestOpen = &opened.panel;
    menu.textChestOpenTitle =
        &ui::Label(opened.card, "textChestOpenTitle", {20, 20, 420, 50}, "", theme::kHeadingSize, theme::kHeader);
    menu.textChestOpenTitle->bold = true;
    GameObject& openImage = opened.card.AddChild("imageChestOpen");
    openImage.SetRect({130, 76, 200, 170});
    menu.imageChestOpen = &openImage.AddComponent<engine::Image>();
    GameObject& prize = opened.card.AddChild("Prize");
    prize.SetRect({130, 262, 200, 70});
    prize.AddComponent<engine::Image>(theme::kBackgroundDeep, 35).raycastTarget = false;
    GameObject& coin = prize.AddChild("Coin");
    coin.SetRect({16, 11, 48, 48});
    coin.AddComponent<engine::Image>().SetSprite("Images/Icons/Coin");
    menu.textChestOpenCoin = &ui::Label(prize, "textChestOpenCoin", {70, 0, 116, 70}, "", 40, theme::kHeader);
    menu.textChestOpenCoin->bold = true;
    ui::CloseButton(opened);

    // Quit.
    auto quit = ui::MakeDialog(root, "panelQuit", 300);
    menu.panelQuit = &quit.panel;
    menu.textQuitTitle =
        &ui::Label(quit.card, "textQuitTitle", {20, 24, 420, 50}, "", theme::kHeadingSize, theme::kHeader);
    menu.textQuitTitle->bold = true;
    menu.textQuitMessage = &ui::Label(quit.card, "textQuitMessage", {20, 90, 420, 70}, "", theme::kBodySize);
    menu.textQuitYes = &ui::CaptionButton(quit.card, "textQuitYes", {40, 196, 180, 70}, theme::kPink, [] {
                            GameController::QuitApplication();
                        }).caption;
    GameObject* quitPanel = &quit.panel;
    menu.textQuitNo = &ui::CaptionButton(quit.card, "textQuitNo", {240, 196, 180, 70}, theme::kBlue, [quitPanel] {
                           quitPanel->SetActive(false);
                       }).caption;
    ui::EscapePresses(quit.panel, "buttonQuitNo"); // and Return, with the ring there as the dialog opens

    // Notices.
    auto info = ui::MakeDialog(root, "panelInfo", 320);
    menu.panelInfo = &info.panel;
    menu.textInfoTitle =
        &ui::Label(info.card, "textInfoTitle", {20, 24, 420, 50}, "", theme::kHeadingSize, theme::kHeader);
    menu.textInfoTitle->bold = true;
    menu.textInfoMessage = &ui::Label(info.card, "textInfoMessage", {30, 86, 400, 110}, "", theme::kBodySize);
    ui::CloseButton(info);
}

// The outside links, behind one button of the bottom row.
void BuildLinks(GameObject& root, LauncherScript& launcher) {
    auto links = ui::MakeDialog(root, "panelLinks", 470);
    ui::Label(links.card, "textLinksTitle", {20, 20, 420, 50}, "Kalova", theme::kHeadingSize, theme::kHeader).bold =
        true;
    struct Link {
        const char* name;
        const char* caption; // its key
        engine::Color color;
        void (LauncherScript::*open)();
    };
    const Link items[] = {{"textStore", "link_store", theme::kBlue, &LauncherScript::Button_Store_Click},
                          {"textSocial", "link_social", theme::kPurple, &LauncherScript::Button_Social_Click},
                          {"textWebsite", "link_website", theme::kTeal, &LauncherScript::Button_Website_Click},
                          {"textPrivacy", "link_privacy", theme::kOrange, &LauncherScript::Button_Privacy_Click}};
    float y = 86;
    for (const Link& item : items) {
        auto made = ui::CaptionButton(links.card, item.name, {60, y, 340, 64}, item.color,
                                      [&launcher, open = item.open] { (launcher.*open)(); });
        ui::Localize(made.caption, item.caption);
        y += 76;
    }
    GameObject* panel = &links.panel;
    ui::IconButton(
        links.card, "buttonCloseLinks", {400, 14, 46, 46}, "Images/Icons/Close", [panel] { panel->SetActive(false); },
        theme::kGrey);
}

} // namespace

void BuildMenuScene() {
    AddSharedObjects();
    GameObject& root = ui::ScreenRoot();
    root.AddComponent<engine::ShrinksBack>();
    decor::AddDriftingProps(root);
    auto& menu = root.AddComponent<MenuScript>();
    root.AddComponent<AdsManagerScript>();
    auto& leaderboard = root.AddComponent<GPGManager>();
    auto& launcher = root.AddComponent<LauncherScript>();

    // Profile: name (opens the change-name dialog) and coins.
    ui::ProfileTexts profile = ui::BuildProfileBar(root, {20, 20, 240, 64}, {340, 20, 180, 64},
                                                   [&menu] { ui::Show(menu.panelPlayerInfo, true); });
    // Beside the name: "Who is playing?".
    auto& chooser = root.AddComponent<PlayerChooser>();
    ui::IconButton(
        root, "buttonPlayers", {270, 24, 56, 56}, "Images/Icons/People", [&chooser] { chooser.OnPlayersClick(); },
        theme::kPurple);
    menu.textUserName = profile.textUserName;
    menu.textUserCoin = profile.textUserCoin;

    // The other players one tap away; the title gives them its upper part.
    const bool chips = BuildPlayerChips(root, chooser, {20, 90, 500, 40});
    menu.textTitle = chips ? &ui::Label(root, "textTitle", {20, 132, 500, 48}, "", 44, theme::kHeader)
                           : &ui::Label(root, "textTitle", {20, 96, 500, 86}, "", 60, theme::kHeader);
    menu.textTitle->bold = true;
    // The one thing on the menu that is no control: a toy to pull about.
    decor::AddLiftablePiece(menu.textTitle->gameObject());
    auto& goal = root.AddComponent<DailyGoalPanel>();
    BuildDailyGoalLine(root, goal, {40, 178, 460, 32});

    ModeButton(root, menu, "textSingle", "textSingle2", 214, theme::kBlue, 0, "Images/Icons/Person", menu.textSingle,
               menu.textSingle2);
    ModeButton(root, menu, "textDuel", "textDuel2", 332, theme::kOrange, 1, "Images/Icons/Crown", menu.textDuel,
               menu.textDuel2);
    ModeButton(root, menu, "textMulti", "textMulti2", 450, theme::kTeal, 2, "Images/Icons/Globe", menu.textMulti,
               menu.textMulti2);

    menu.textTimeChest = &ChestCard(root, menu, "buttonChestCommon", 50, "Images/ChestClose2", 0, theme::kTeal);
    menu.textTimeChestGold = &ChestCard(root, menu, "buttonChestGolden", 280, "Images/ChestClose", 1, theme::kOrange);

    // Options: the language, and the ways to play behind the gear.
    GameObject& options = ui::Card(root, "Options", {50, 790, 440, 86});
    options.GetComponent<engine::Image>()->raycastTarget = false;
    menu.textOptions =
        &ui::Label(options, "textOptions", {18, 6, 150, 28}, "", theme::kSmallSize, theme::kInkSoft, HAlign::Left);
    menu.textLanguage =
        &ui::Label(options, "textLanguage", {18, 34, 150, 40}, "", theme::kBodySize, theme::kInk, HAlign::Left);
    menu.textLanguage->bold = true;
    menu.dropdownLanguage = &ui::DropdownField(options, "dropdownLanguage", {170, 16, 190, 56});
    menu.dropdownLanguage->AddListener([&menu](int) { menu.OnLanguageDropdownChanged(); });
    AccessOptionsPanel& access = BuildAccessOptions(root, options, {370, 16, 56, 56});
    menu.dropdownLanguage->AddListener([&access](int) { access.LoadLanguage(); });

    // The bottom row: music, leaderboard, achievements, progress, how to play, links, quit.
    GameObject& bar = root.AddChild("Bottom Bar");
    bar.SetRect({50, 890, 440, 56});
    struct Icon {
        const char* name;
        const char* sprite;
        engine::Color plate;
    };
    const Icon icons[] = {{"buttonMusic", "Images/SpeakerOn", {0, 0, 0, 0}},
                          {"buttonLeaderboard", "Images/Icons/Trophy", theme::kOrange},
                          {"buttonAchievements", "Images/Icons/Star", theme::kPurple},
                          {"buttonProgress", "Images/Icons/Chart", theme::kBlue},
                          {"buttonHowToPlay", "Images/Icons/Help", theme::kOrange},
                          {"buttonLinks", "Images/Icons/Globe", theme::kTeal},
                          {"buttonQuit", "Images/Icons/Close", theme::kPink}};
    std::vector<engine::Button*> row;
    const int count = int(std::size(icons));
    float step = (440 - 56) / float(count - 1);
    for (int i = 0; i < count; ++i)
        row.push_back(&ui::IconButton(bar, icons[i].name, {float(i) * step, 0, 56, 56}, icons[i].sprite, nullptr,
                                      icons[i].plate));
    // The speaker picture is a round button of its own.
    auto& speaker = row[0]->gameObject().AddComponent<GameMusicOnOff>();
    row[0]->AddListener([&speaker] { speaker.SetMusicOnOff(); });
    // The menu has not computed the profile's total; do it so the report is current.
    row[1]->AddListener([&leaderboard] {
        GameController::LoadScoresArray();
        GameController::CalculateScoreAndTitle();
        leaderboard.OpenLeaderboardX();
    });
    row[2]->AddListener([&leaderboard] { leaderboard.ShowAchievements(); });
    row[3]->AddListener([] { GameController::LoadScene("ProgressScene"); });
    row[4]->AddListener([] { GameController::LoadScene("HowToPlayScene"); });
    row[6]->AddListener([&menu] { menu.OnQuitButtonClick(); });

    BuildDialogs(root, menu);
    BuildPlayerChooser(root, chooser, menu.panelPlayerInfo);
    BuildDailyGoalDialog(root, goal);
    BuildLinks(root, launcher);
    GameObject* links = root.FindChild("panelLinks");
    row[5]->AddListener([links] { ui::Show(links, true); });
    // The game opens here: a profile that cannot be kept is told now, and later on any screen.
    ui::ProfileNotice::Keep();
}

} // namespace kalova
