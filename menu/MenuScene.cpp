/*
 * Builds the main menu's tree of objects in one pass and hooks its controls to the scripts that
 * answer them. BuildMenuScene puts the scripts on the root, then lays the page out downwards with
 * a running y, while the options card and the bottom row are measured up from the foot and the
 * chest cards take what is left between. The helpers store pointers to the labels and panels they
 * make in MenuScript, which later fills them with words and shows or hides them. Button handlers
 * capture the scripts by reference, so the scripts must live as long as the buttons.
 */
#include "menu/MenuScene.h"
#include "decor/Decorations.h"
#include <algorithm>
#include <cmath>
#include "engine/SceneManager.h"
#include "engine/TextScale.h"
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

// One of the three big mode buttons: a caption over a smaller sub-caption, each row as tall as its type.
float ModeCaptionHeight() { return std::max(50.f, ui::Grown(40)); }
float ModeSubHeight() { return std::max(32.f, ui::Grown(24)); }
// The 10 is spare height around the two rows, and 100 is the least a button may be. Rows of 50 and
// 32 need 92, so the button stays at 100; rows of 60 and 36 make it 106.
float ModeButtonHeight() { return std::max(100.f, 10 + ModeCaptionHeight() + ModeSubHeight()); }

// `caption` and `sub` are object names, not words: both labels are handed back through the
// reference parameters, so that MenuScript's own fields are filled and LoadLanguage can set their
// text.
void ModeButton(GameObject& parent, MenuScript& menu, const char* caption, const char* sub, Rect rect,
                engine::Color color, int mode, const char* icon, engine::Text*& captionRef, engine::Text*& subRef) {
    auto made = ui::CaptionButton(
        parent, caption, rect, color, [&menu, mode] { menu.OnGameModeClick(mode); }, 32);
    // Larger type takes room from the badge, so that "Banyak Pemain" stays on one line.
    const bool larger = engine::TextScale::Get() > 1;
    // The caption starts to the right of the badge: 20 + 60 + 16 = 96 at normal size, 12 + 48 + 8
    // = 68 with larger type. In a button 440 wide the first leaves 440 - 96 - 14 = 330 for the
    // words.
    const float badgeSize = larger ? 48 : 60, badgeX = larger ? 12 : 20, captionX = badgeX + badgeSize + (larger ? 8 : 16);
    const float captionHeight = ModeCaptionHeight(), subHeight = ModeSubHeight();
    const float width = rect.w - captionX - (larger ? 8 : 14);
    // The two rows touch where the caption's line leaves room under its letters.
    const float top = (rect.h - captionHeight - subHeight + 4) / 2 - 1;
    // With rows of 50 and 32 in a button 100 high, top is (100 - 50 - 32 + 4) / 2 - 1 = 10. The
    // caption then spans 10 to 60 and the sub-caption, pulled up by 4, spans 56 to 88.
    made.caption.gameObject().SetRect({captionX, top, width, captionHeight});
    made.caption.align = HAlign::Left;
    captionRef = &made.caption;
    subRef = &ui::Label(made.object, sub, {captionX, top + captionHeight - 4, width, subHeight}, "", theme::kSmallSize,
                        theme::kWhite.WithAlpha(230), HAlign::Left);
    GameObject& badge = made.object.AddChild("Mode Icon");
    badge.SetRect({badgeX, (rect.h - badgeSize) / 2, badgeSize, badgeSize});
    auto& plate = badge.AddComponent<engine::Image>(theme::kWhite.WithAlpha(60), badgeSize / 2);
    // The badge and its picture lie over the button, so neither may take the pointer; otherwise a
    // press on them would not reach the button.
    plate.raycastTarget = false;
    GameObject& picture = badge.AddChild("Picture");
    // A fifth of the badge stays free on each side: a badge of 60 holds a picture of 36.
    picture.SetRect(Rect{0, 0, badgeSize, badgeSize}.Inset(badgeSize / 5));
    auto& image = picture.AddComponent<engine::Image>();
    image.SetSprite(icon);
    image.raycastTarget = false;
}

// A chest card: the chest picture as the button, its timer under it; larger type takes room from the picture.
engine::Text& ChestCard(GameObject& parent, MenuScript& menu, const char* name, Rect rect, const char* picture,
                        int idx, engine::Color accent) {
    GameObject& card = ui::Card(parent, std::string(name) + " Card", rect);
    // The 20 is the margin, 10 above the picture and 10 under the timer. A card 200 high with a
    // timer of 40 leaves a picture 140 high.
    const float timerHeight = std::max(40.f, ui::Grown(30) + 4), pictureHeight = rect.h - timerHeight - 20;
    GameObject& chest = card.AddChild(name);
    // The picture keeps a shape of 8 to 7 and is centred: 140 high makes it 160 wide, at x = 25 in
    // a card 210 wide.
    chest.SetRect({(rect.w - pictureHeight * 8 / 7) / 2, 10, pictureHeight * 8 / 7, pictureHeight});
    chest.AddComponent<engine::Image>().SetSprite(picture);
    // MenuScript takes 0 for the common chest and any other index for the golden one.
    chest.AddComponent<engine::Button>().AddListener([&menu, idx] { menu.OnChestButtonClick(idx); });
    GameObject& pill = card.AddChild("Timer");
    pill.SetRect({20, rect.h - timerHeight - 10, rect.w - 40, timerHeight});
    pill.AddComponent<engine::Image>(accent, timerHeight / 2).raycastTarget = false;
    // Starts empty. RefreshChestTimer writes the countdown through MenuScript's pointers, so the
    // caller has to store the returned label there.
    auto& timer = ui::Label(pill, idx == 0 ? "textTimeChest" : "textTimeChestGold",
                            {0, 0, rect.w - 40, timerHeight}, "", theme::kBodySize, theme::kWhite);
    timer.bold = true;
    return timer;
}

// The options card: the language and, behind the gear, the ways to play. At 1x one row; larger type puts the
// drop-down, grown to its longest option, on a row of its own under the captions.
void BuildOptions(GameObject& root, MenuScript& menu, Rect rect) {
    GameObject& options = ui::Card(root, "Options", rect);
    options.GetComponent<engine::Image>()->raycastTarget = false;
    const bool oneRow = engine::TextScale::Get() <= 1;
    // The gear is 56 wide, so starting 70 from the right edge leaves a margin of 14.
    const float gear = rect.w - 70;
    menu.textOptions = &ui::Label(options, "textOptions", {18, 6, oneRow ? 150 : ui::Grown(150), ui::Grown(28)}, "",
                                  theme::kSmallSize, theme::kInkSoft, HAlign::Left);
    const float second = 6 + 56 + 4; // the row under the captions and the gear
    // On one row the drop-down ends at 360, which is 10 short of the gear in a card 440 wide. On
    // two rows the label and the drop-down both start at 66, and 66 + 56 = 122 fits a card 130
    // high.
    const Rect language = oneRow ? Rect{18, 34, 150, 40} : Rect{18, second, ui::Grown(130), 56};
    menu.textLanguage =
        &ui::Label(options, "textLanguage", language, "", theme::kBodySize, theme::kInk, HAlign::Left);
    menu.textLanguage->bold = true;
    // Used by the two-row layout only. A label 195 wide puts the field at 18 + 195 + 2 = 215, and
    // in a card 500 wide the field gets 500 - 215 - 14 = 271.
    const float fieldX = language.x + language.w + 2;
    menu.dropdownLanguage = &ui::DropdownField(
        options, "dropdownLanguage", oneRow ? Rect{170, 16, 190, 56} : Rect{fieldX, second, rect.w - fieldX - 14, 56});
    // The index passed in is ignored, because the handler reads the value from the drop-down
    // itself.
    menu.dropdownLanguage->AddListener([&menu](int) { menu.OnLanguageDropdownChanged(); });
    AccessOptionsPanel& access = BuildAccessOptions(root, options, {gear, oneRow ? 16.f : 6.f, 56, 56});
    // ShowLanguage calls this after setting the menu's own words. If it were left unset the call
    // would be skipped, and the access panel would not follow a change of language.
    menu.onLanguageShown = [&access] { access.LoadLanguage(); };
}

// Until this has run, MenuScript's dialog fields are null. That is why the profile bar's handler,
// made earlier, looks up menu.panelPlayerInfo when pressed instead of copying the pointer.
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
    // This button shares its place with the one above. OnChestButtonClick shows the first for the
    // common chest and this one for the golden chest, never both. Both lead to OnChestOpenClick,
    // which tells the chests apart by m_idx.
    auto video = ui::CaptionButton(chest.card, "textOpenVideo", {110, 400, 240, 76}, theme::kPurple,
                                   [&menu] { menu.OnChestOpenClick(); });
    menu.buttonOpenVideo = &video.object;
    menu.textOpenVideo = &video.caption;
    // The close handler outlives the local `chest`, so it keeps the panel's address by value and
    // not a reference to the local.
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
    // OnChestOpenRewarded writes the number of coins here before it shows the panel.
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
    // One dialog serves more than one notice: the time left on a chest, or that no video is ready.
    // MenuScript therefore sets the title and the message each time before it shows the panel.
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
    // The member pointers let one loop wire all the links, so a new link needs a row here and
    // enough height in the card.
    const Link items[] = {{"textStore", "link_store", theme::kBlue, &LauncherScript::Button_Store_Click},
                          {"textSocial", "link_social", theme::kPurple, &LauncherScript::Button_Social_Click},
                          {"textWebsite", "link_website", theme::kTeal, &LauncherScript::Button_Website_Click},
                          {"textPrivacy", "link_privacy", theme::kOrange, &LauncherScript::Button_Privacy_Click}};
    // Rows of 64 at a step of 76 leave gaps of 12. They start at 86, 162, 238 and 314, so the last
    // one ends at 378.
    float y = 86;
    for (const Link& item : items) {
        // `open` is copied into the handler because `item` refers to an array that is gone once
        // BuildLinks returns.
        auto made = ui::CaptionButton(links.card, item.name, {60, y, 340, 64}, item.color,
                                      [&launcher, open = item.open] { (launcher.*open)(); });
        // MenuScript holds no pointer to these captions, so they get their text key here and are
        // not set one by one in LoadLanguage.
        ui::Localize(made.caption, item.caption);
        y += 76;
    }
    GameObject* panel = &links.panel;
    ui::IconButton(
        links.card, "buttonCloseLinks", {400, 14, 46, 46}, "Images/Icons/Close", [panel] { panel->SetActive(false); },
        theme::kGrey);
}

} // namespace

// The order of steps matters. The scripts are added before the controls that capture them,
// BuildDialogs runs before BuildPlayerChooser, which is passed menu.panelPlayerInfo, and
// BuildLinks runs before the search for its panel.
void BuildMenuScene() {
    AddSharedObjects();
    GameObject& root = ui::ScreenRoot();
    decor::AddDriftingProps(root);
    auto& menu = root.AddComponent<MenuScript>();
    // MenuScript reaches this script through AdsManagerScript::Instance and tests that for null,
    // so no reference is kept here.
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

    // Top to bottom; at larger text sizes each row is as tall as its type and the chests give up the room.
    // The other players one tap away; the title gives them its upper part.
    const float scale = engine::TextScale::Get();
    // False when the roster holds no second player. No strip is made then, and the title takes its
    // room as well.
    const bool chips = BuildPlayerChips(root, chooser, {20, 90, 500, 40});
    // At scale 1 the title ends at 132 + 48 = 180 with chips and at 96 + 86 = 182 without. At 1.5
    // without chips its height is 90 + 26 - 12 = 104, so it ends at 200.
    const Rect title = chips ? Rect{20, 132, 500, std::round(30 * scale) + 18}
                             : Rect{20, 96, 500, std::round(60 * scale) + 26 - std::round(24 * (scale - 1))};
    menu.textTitle = &ui::Label(root, "textTitle", title, "", chips ? 30 : 60, theme::kHeader);
    menu.textTitle->bold = true;
    // The window's first frame shows the page and the title on their own; the rest of the menu follows at once.
    engine::SceneManager::ShowFirst(root, false);
    // The band is looked up by name and may be absent, hence the test.
    if (GameObject* band = root.FindChild("Background Band")) engine::SceneManager::ShowFirst(*band);
    engine::SceneManager::ShowFirst(menu.textTitle->gameObject());
    // The one thing on the menu that is no control: a toy to pull about.
    decor::AddLiftablePiece(menu.textTitle->gameObject());
    auto& goal = root.AddComponent<DailyGoalPanel>();
    // At normal size the page goes on from 178 with or without chips, so the rows below do not
    // move when a second player is added. Larger type starts right under the title instead.
    float y = scale > 1 ? title.y + title.h : 178;
    const float goalHeight = std::max(32.f, ui::Grown(24) + 4);
    BuildDailyGoalLine(root, goal, {40, y, 460, goalHeight});
    y += goalHeight + 4;

    const float buttonHeight = ModeButtonHeight(), gap = scale > 1 ? 10 : 18;
    // The y of 0 is a placeholder that `below` replaces for each button.
    const Rect button{scale > 1 ? 20.f : 50.f, 0, scale > 1 ? 500.f : 440.f, buttonHeight};
    // Puts a rect at the running y, then moves y past it and the gap, so the order of the calls is
    // the order on screen. From 214, buttons of 100 with gaps of 18 land at 214, 332 and 450 and
    // leave y at 568.
    auto below = [&](Rect r) {
        r.y = y;
        y += r.h + gap;
        return r;
    };
    // The 0, 1 and 2 passed here and below are the mode numbers that OnGameModeClick turns into
    // scenes.
    ModeButton(root, menu, "textSingle", "textSingle2", below(button), theme::kBlue, 0, "Images/Icons/Person",
               menu.textSingle, menu.textSingle2);
    ModeButton(root, menu, "textDuel", "textDuel2", below(button), theme::kOrange, 1, "Images/Icons/Crown",
               menu.textDuel, menu.textDuel2);
    ModeButton(root, menu, "textMulti", "textMulti2", below(button), theme::kTeal, 2, "Images/Icons/Globe",
               menu.textMulti, menu.textMulti2);

    const float barY = scale > 1 ? 900 : 890, optionsHeight = scale > 1 ? 130 : 86;
    // Measured upwards from the bottom row: 890 - 14 - 86 = 790 at normal size, 900 - 14 - 130 =
    // 756 with larger type.
    const float optionsY = barY - 14 - optionsHeight;
    y += 4;
    // The chests get the remainder. With y at 572 at normal size that is 790 - 18 - 572 = 200, and
    // whatever is added to a row above comes off this height.
    const float chestHeight = optionsY - (scale > 1 ? 14 : 18) - y;
    // The two cards split the column with 20 between them: at x = 50 and 440 wide they span 50 to
    // 260 and 280 to 490. The index and picture of each must agree with kCommon and kGolden in
    // MenuScript.cpp.
    menu.textTimeChest = &ChestCard(root, menu, "buttonChestCommon", {button.x, y, button.w / 2 - 10, chestHeight},
                                    "Images/ChestClose2", 0, theme::kTeal);
    menu.textTimeChestGold =
        &ChestCard(root, menu, "buttonChestGolden", {button.x + button.w / 2 + 10, y, button.w / 2 - 10, chestHeight},
                   "Images/ChestClose", 1, theme::kOrange);

    BuildOptions(root, menu, {button.x, optionsY, button.w, optionsHeight});

    // The bottom row: music, leaderboard, achievements, progress, how to play, links, quit.
    GameObject& bar = root.AddChild("Bottom Bar");
    bar.SetRect({50, barY, 440, 56});
    struct Icon {
        const char* name;
        const char* sprite;
        engine::Color plate;
    };
    // The listeners below address the buttons by their position in this array, so adding or moving
    // an entry means changing the `row` indexes too.
    const Icon icons[] = {{"buttonMusic", "Images/SpeakerOn", {0, 0, 0, 0}},
                          {"buttonLeaderboard", "Images/Icons/Trophy", theme::kOrange},
                          {"buttonAchievements", "Images/Icons/Star", theme::kPurple},
                          {"buttonProgress", "Images/Icons/Chart", theme::kBlue},
                          {"buttonHowToPlay", "Images/Icons/Help", theme::kOrange},
                          {"buttonLinks", "Images/Icons/Globe", theme::kTeal},
                          {"buttonQuit", "Images/Icons/Close", theme::kPink}};
    std::vector<engine::Button*> row;
    const int count = int(std::size(icons));
    // Spreads the buttons from edge to edge: (440 - 56) / 6 = 64 for seven, so the last starts at
    // 384 and ends at 440. At least two entries are needed, since one would divide by zero.
    float step = (440 - 56) / float(count - 1);
    // The buttons are made without a handler; each gets its own listener afterwards.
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
    // No field keeps the links panel, so it is found by the name BuildLinks gave it. Its button
    // can be wired only now that the panel exists.
    GameObject* links = root.FindChild("panelLinks");
    row[5]->AddListener([links] { ui::Show(links, true); });
    // The game opens here: a profile that cannot be kept is told now, and later on any screen.
    ui::ProfileNotice::Keep();
}

} // namespace kalova
