/*
 * Builds the multiplayer screen in code and wires it to its two controllers, MultiMainScript on
 * the root and MultiOnlineScript on the settings card. The builders create the widgets, store
 * pointers to them in the controllers and give the buttons callbacks into them; most captions
 * start empty and are filled later. Header, settings and reports button lie on a scrolling page,
 * the dialogs in a separate layer above. Much of the layout has two forms, one for a text scale of
 * 1 and one for larger type, and the order of building matters because later positions read the
 * card's final height.
 */
#include "engine/LayoutGroup.h"
#include "engine/Platform.h"
#include "engine/SceneManager.h"
#include "engine/ScrollArea.h"
#include "engine/TextScale.h"
#include "multi/lobby/LobbyCanvas.h"
#include "multi/lobby/LobbyController.h"
#include "multi/lobby/LobbyManager.h"
#include "multi/play/PlayClasses.h"
#include "multi/report/ReportList.h"
#include "multi/settings/MultiMainScript.h"
#include "multi/settings/MultiOnlineScript.h"
#include "multi/settings/MultiScenes.h"
#include "state/SharedObjects.h"
#include "ui/LevelButtons.h"
#include "ui/Texts.h"
#include "ui/Widgets.h"

namespace kalova {
namespace {

using engine::GameObject;
using engine::HAlign;

// Two cells and the gap of 20 fill the list's width: 190 + 20 + 190 = 400.
constexpr float kLevelCellWidth = 190, kLevelCellHeight = 84;

// Gives null for a null parent, a name not found or an object without a Text, so callers can pass
// on a panel that may be absent.
engine::Text* TextIn(GameObject* parent, const char* name) {
    GameObject* found = parent ? parent->FindDescendant(name) : nullptr;
    return found ? found->GetComponent<engine::Text>() : nullptr;
}

// Back button, profile name and coins, under the lobby's top panel.
void BuildHeader(GameObject& root, MultiMainScript& multi, MultiOnlineScript& online) {
    ui::IconButton(
        root, "buttonBack", {20, 84, 56, 56}, "Images/Icons/Back", [&multi] { multi.OnBackButtonClick(); },
        theme::kHeader);
    GameObject& profile = ui::Card(root, "Profile", {88, 84, 252, 56}, theme::kCard, 28);
    // The card only displays, so its image is kept out of touch hit-testing; the avatar and the
    // purse are treated alike.
    profile.GetComponent<engine::Image>()->raycastTarget = false;
    GameObject& avatar = profile.AddChild("Avatar");
    avatar.SetRect({6, 6, 44, 44});
    avatar.AddComponent<engine::Image>(theme::kTeal, 22).raycastTarget = false;
    ui::Picture(avatar, "Person", {8, 8, 28, 28}, "Images/Icons/Person");
    multi.textUserName =
        &ui::Label(profile, "textUserName", {58, 0, 186, 56}, "", theme::kBodySize, theme::kInk, HAlign::Left);
    multi.textUserName->bold = true;

    GameObject& purse = ui::Card(root, "Coins", {352, 84, 168, 56}, theme::kCard, 28);
    purse.GetComponent<engine::Image>()->raycastTarget = false;
    ui::Picture(purse, "Coin", {10, 8, 40, 40}, "Images/Icons/Coin");
    multi.textUserCoin =
        &ui::Label(purse, "textUserCoin", {56, 0, 100, 56}, "", theme::kBodySize, theme::kInk, HAlign::Right);
    multi.textUserCoin->bold = true;
    // Both controllers point at the same two labels: MultiOnlineScript rewrites them after an
    // unlock has cost coins.
    online.textUserName = multi.textUserName;
    online.textUserCoin = multi.textUserCoin;

    // Larger type takes the title band and a little of the settings card's foot.
    const bool enlarged = engine::TextScale::Get() > 1;
    // In both forms the subtitle starts where the title ends: 144 + 60 = 204, or 136 + 82 = 218.
    // The larger form ends at 218 + 32 = 250, just above the card, which BuildMultiScene then
    // places at 252.
    const engine::Rect title = enlarged ? engine::Rect{20, 136, 500, 82} : engine::Rect{20, 144, 500, 60};
    const engine::Rect subtitle = enlarged ? engine::Rect{20, 218, 500, 32} : engine::Rect{20, 204, 500, 32};
    multi.textTitle = &ui::Label(root, "textTitle", title, "", 44, theme::kHeader);
    multi.textTitle->bold = true;
    multi.textMultiplayer = &ui::Label(root, "textMultiplayer", subtitle, "", theme::kBodySize, theme::kTeal);
    multi.textMultiplayer->bold = true;
}

// Mode, level and win score, with the host's change button: each label beside its value at 1x, over it when the
// type is larger (the card grows and the screen scrolls).
void BuildSettingsCard(GameObject& card, MultiMainScript& multi, MultiOnlineScript& online) {
    const bool stacked = engine::TextScale::Get() > 1;
    const float labelHeight = stacked ? ui::Grown(30) : 0, valueHeight = stacked ? ui::Grown(46) : 44;
    // The distance from one row to the next. At 1x the rows start at 12, 62 and 112; stacked, a
    // label of 45 and a value of 69 would give 45 + 69 + 8 = 122 and rows at 12, 134 and 256.
    const float step = stacked ? labelHeight + valueHeight + 8 : 50, fieldWidth = ui::Grown(84);
    // Row `i`: its label's box, and where its value starts.
    auto labelBox = [&](int i, float height) {
        // `height` counts only at 1x; stacked, the label's own height is used, which is why the
        // score row can pass 0.
        return stacked ? engine::Rect{22, 12 + float(i) * step, 456, labelHeight}
                       : engine::Rect{22, 12 + float(i) * step, 160, height};
    };
    auto valueAt = [&](int i) {
        return stacked ? engine::Vec2{22, 12 + float(i) * step + labelHeight} : engine::Vec2{190, 12 + float(i) * step};
    };
    auto label = [&](GameObject& parent, const char* name, engine::Rect box) {
        return &ui::Label(parent, name, box, "", theme::kBodySize, theme::kInkSoft, HAlign::Left);
    };
    auto value = [&](const char* name, int i) {
        const engine::Vec2 at = valueAt(i);
        // The value runs to x = 482 wherever it starts: 292 wide beside its label, 460 wide under
        // it.
        engine::Text* t = &ui::Label(card, name, {at.x, at.y, 482 - at.x, valueHeight}, "", theme::kBodySize,
                                     theme::kInk, HAlign::Left);
        t->bold = true;
        return t;
    };
    multi.labelMode = label(card, "labelMode", labelBox(0, 44));
    // One label for two owners: the hooks of MultiOnlineScript write the mode into it, and the
    // level label below is shared the same way.
    multi.textMode = online.textMode = value("textMode", 0);
    multi.labelLevel = label(card, "labelLevel", labelBox(1, 44));
    multi.textLevel = online.textLevel = value("textLevel", 1);
    const engine::Vec2 score = stacked ? valueAt(2) : engine::Vec2{190, 112};
    const float fieldHeight = stacked ? valueHeight : 52;
    multi.labelMaxScore = label(card, "labelMaxScore", stacked ? labelBox(2, 0) : engine::Rect{22, 114, 160, 50});
    multi.inputMaxScore = online.inputMaxScore =
        &ui::TextField(card, "inputMaxScore", {score.x, score.y, fieldWidth, fieldHeight}, 10);
    // Listens for the end of editing, not for each key: OnMaxScoreEdited rewrites the field, which
    // would wipe out a half-typed number.
    online.inputMaxScore->AddEndEditListener([&online](const std::string&) { online.OnMaxScoreEdited(); });

    // Only a classroom's host sees it.
    GameObject& players = card.AddChild("rowMaxPlayers");
    // At 1x the row starts 4 below the score field (112 + 52 + 4 = 168) and ends at 224, inside
    // the card's 232. Stacked, it is simply the fourth row.
    players.SetRect({0, stacked ? 12 + 3 * step : 168, 500, stacked ? step : 56});
    const float rowField = stacked ? labelHeight : 0, rangeX = 22 + fieldWidth + 12;
    multi.labelMaxPlayers = label(players, "labelMaxPlayers",
                                  stacked ? engine::Rect{22, 0, 456, labelHeight} : engine::Rect{22, 2, 160, 50});
    online.inputMaxPlayers =
        &ui::TextField(players, "inputMaxPlayers", {stacked ? 22.f : 190.f, rowField, fieldWidth, fieldHeight}, 2);
    online.inputMaxPlayers->AddEndEditListener([&online](const std::string&) { online.OnMaxPlayersEdited(); });
    multi.textMaxPlayersRange =
        &ui::Label(players, "textMaxPlayersRange",
                   stacked ? engine::Rect{rangeX, rowField, 478 - rangeX, fieldHeight} : engine::Rect{286, 2, 196, 50},
                   "", theme::kSmallSize, theme::kInkSoft, HAlign::Left);
    // Stays hidden until ShowAsHost(true), which OnStartClient calls on the host; the change
    // button below starts hidden for the same reason.
    players.SetActive(false);
    online.rowMaxPlayers = &players;

    // Beside the score; stacked, it takes the rest of the value's line.
    const float changeX = stacked ? score.x + fieldWidth + 12 : 286, changeWidth = stacked ? 482 - changeX : 196;
    auto change = ui::CaptionButton(
        card, "textChangeMode", {changeX, score.y, changeWidth, fieldHeight}, theme::kOrange,
        [&online] { ui::Show(online.panelMode, true); }, theme::kSmallSize); // "Change Mode" fits beside the score
    change.object.SetName("buttonChange");
    // The caption begins at 40, where the gear ends (12 + 28), and stops 6 short of the button's
    // edge: 196 - 46 = 150 wide at 1x.
    change.caption.gameObject().SetRect({40, 0, changeWidth - 46, fieldHeight});
    change.caption.wrap = false;
    ui::Picture(change.object, "Gear", {12, (fieldHeight - 28) / 2, 28, 28}, "Images/Icons/Gear");
    change.object.SetActive(false);
    multi.textChangeMode = &change.caption;
    online.buttonChange = &change.object;
    if (stacked) {
        // Makes room for four stacked rows, also on a client, where the fourth stays hidden.
        // BuildMultiScene places the lobby's panels by this height, so it has to be set before the
        // function returns.
        engine::Rect r = card.rect();
        r.h = 12 + 4 * step + 4;
        card.SetRect(r);
    }
}

void BuildModePanel(GameObject& layer, MultiMainScript& multi, MultiOnlineScript& online) {
    auto dialog = ui::MakeDialog(layer, "panelMode", 548);
    multi.panelMode = online.panelMode = &dialog.panel;
    multi.textSelectGameMode =
        &ui::Label(dialog.card, "textSelectGameMode", {60, 20, 340, 50}, "", theme::kHeadingSize, theme::kHeader);
    multi.textSelectGameMode->bold = true;
    struct Mode {
        const char* caption;
        engine::Text* MultiMainScript::*field;
        engine::Color color;
    };
    // Matched with kQuestionModes by position alone: a mode added or moved there needs the same
    // change here, or a button would carry the wrong caption or the loop would read past the
    // table.
    const Mode modes[] = {{"textModeChoice", &MultiMainScript::textModeChoice, theme::kBlue},
                          {"textModeInput", &MultiMainScript::textModeInput, theme::kOrange},
                          {"textModeTrueFalse", &MultiMainScript::textModeTrueFalse, theme::kTeal},
                          {"textModeBiggerSmaller", &MultiMainScript::textModeBiggerSmaller, theme::kPurple},
                          {"textModeMemorize", &MultiMainScript::textModeMemorize, theme::kPink}};
    for (size_t i = 0; i < kQuestionModes.size(); ++i) {
        // The callback keeps its own copy of the mode, since it runs long after the loop has
        // ended.
        const QuestionMode mode = kQuestionModes[i];
        // A step of 88 leaves 16 between buttons of 72; the fifth starts at 88 + 4 * 88 = 440 and
        // ends at 512.
        auto made = ui::CaptionButton(
            dialog.card, modes[i].caption, {40, 88 + float(i) * 88, 380, 72}, modes[i].color,
            [&online, mode] { online.OnModeButtonClick(mode); }, 26);
        // Writes the caption into the MultiMainScript member that the table row names.
        multi.*modes[i].field = &made.caption;
    }
    // The callback copies this pointer; `dialog` is a local, and a reference to it would dangle
    // once the function returns.
    GameObject* panel = &dialog.panel;
    ui::IconButton(
        dialog.card, "buttonCloseMode", {400, 14, 46, 46}, "Images/Icons/Close", [panel] { panel->SetActive(false); },
        theme::kGrey);
}

// Leaves the grid empty: LoadLevels fills it each time a mode is picked or a level unlocked.
void BuildLevelsPanel(GameObject& layer, MultiMainScript& multi, MultiOnlineScript& online) {
    auto dialog = ui::MakeDialog(layer, "panelLevels", 620);
    multi.panelLevels = online.panelLevels = &dialog.panel;
    GameObject& content = dialog.card.AddChild("panelContent");
    // Ten levels in two columns make five rows with four gaps: 5 * 84 + 4 * 16 = 484.
    content.SetRect({30, 96, 400, 5 * kLevelCellHeight + 4 * 16});
    auto& grid = content.AddComponent<engine::GridLayout>();
    grid.columns = 2;
    grid.cellSize = {kLevelCellWidth, kLevelCellHeight};
    grid.spacing = {20, 16};
    online.panelContent = &content;
    // Built on the layer and not inside the content, because LoadLevels destroys the content's
    // children before it copies the template.
    online.levelButtonTemplate = &ui::LockableLevelButtonTemplate(layer, {kLevelCellWidth, kLevelCellHeight}, 24);
    // The mode the levels are for, so the host sees what it picked.
    online.textLevelsTitle =
        &ui::Label(dialog.card, "textLevelsTitle", {60, 24, 340, 50}, "", theme::kHeadingSize, theme::kHeader);
    online.textLevelsTitle->bold = true;
    GameObject* panel = &dialog.panel;
    ui::IconButton(
        dialog.card, "buttonCloseLevels", {400, 14, 46, 46}, "Images/Icons/Close", [panel] { panel->SetActive(false); },
        theme::kGrey);
}

// The host's last match reports: a button beside the title and the dialog it opens.
void BuildReportsPanel(GameObject& root, GameObject& layer) {
    auto dialog = ui::MakeDialog(layer, "panelReports", 560);
    // The list component sits on the dialog's panel, and the callbacks below hold a reference to
    // it, so it has to live as long as the buttons, including the one on the page.
    auto& list = dialog.panel.AddComponent<ReportList>();
    ui::Label(dialog.card, "textReportsTitle", {60, 20, 340, 50}, ui::T("reports"), theme::kHeadingSize, theme::kHeader)
        .bold = true;
    GameObject& rows = dialog.card.AddChild("reportList");
    // Five rows of 62 end at 86 + 310 = 396, which leaves 16 above the class page button at 412.
    rows.SetRect({30, 86, 400, 5 * 62});
    list.content = &rows;
    list.textEmpty =
        &ui::Label(dialog.card, "textReportsEmpty", {30, 86, 400, 60}, "", theme::kBodySize, theme::kInkSoft);
    auto classPage = ui::CaptionButton(dialog.card, "textClassPage", {30, 412, 400, 60}, theme::kTeal,
                                       [&list] { list.OnClassPageClick(); });
    // Set right here, like the title above, as MultiMainScript has no member for either text.
    classPage.caption.SetText(ui::T("class_page"));
    list.buttonClassPage = &classPage.object;
    list.textClassPageState =
        &ui::Label(dialog.card, "textClassPageState", {30, 480, 400, 56}, "", theme::kSmallSize, theme::kInkSoft);
    GameObject* panel = &dialog.panel;
    ui::IconButton(
        dialog.card, "buttonCloseReports", {400, 14, 46, 46}, "Images/Icons/Close",
        [panel] { panel->SetActive(false); }, theme::kGrey);
    // Goes on the page, so it scrolls with the title, while the dialog it opens stays in the
    // layer.
    ui::IconButton(
        root, "buttonReports", {464, 152, 52, 52}, "Images/Icons/History", [&list] { list.Open(); }, theme::kHeader);
}

void BuildLockedPanel(GameObject& layer, MultiMainScript& multi, MultiOnlineScript& online) {
    auto dialog = ui::MakeDialog(layer, "panelLocked", 370);
    // Only MultiOnlineScript opens and closes this dialog by code; MultiMainScript gets just its
    // texts.
    online.panelLocked = &dialog.panel;
    multi.textLockedTitle =
        &ui::Label(dialog.card, "textLockedTitle", {60, 20, 340, 50}, "", theme::kHeadingSize, theme::kHeader);
    multi.textLockedTitle->bold = true;
    GameObject& lock = dialog.card.AddChild("Lock Badge");
    lock.SetRect({194, 80, 72, 72});
    lock.AddComponent<engine::Image>(theme::kHeader, 36).raycastTarget = false;
    ui::Picture(lock, "Lock", {18, 18, 36, 36}, "Images/Icons/Lock");
    multi.textLockedMessage =
        &ui::Label(dialog.card, "textLockedMessage", {30, 160, 400, 80}, "", theme::kBodySize, theme::kInk);

    // Without enough coins the unlock button is hidden and an OK in its place closes the dialog.
    GameObject* panel = &dialog.panel;
    // Built before the unlock button and in the same box, so the unlock button covers it whenever
    // OnLevelLockedClick shows that one.
    ui::CaptionButton(dialog.card, "textLockedOk", {80, 262, 300, 76}, theme::kBlue, [panel] {
        panel->SetActive(false);
    }).caption.SetText("OK");
    auto unlock = ui::CaptionButton(dialog.card, "textLockedUnlock", {80, 262, 300, 76}, theme::kTeal,
                                    [&online] { online.OnLevelUnlockClick(); });
    online.buttonLockedUnlock = &unlock.object;
    multi.textLockedUnlock = &unlock.caption;
    // Room for the caption and the price at the largest type.
    unlock.caption.gameObject().SetRect({16, 0, 150, 76});
    // Caption, coin and price share the 300 of the button: 16 to 166, 170 to 208 and 212 to 292.
    ui::Picture(unlock.object, "Coin", {170, 19, 38, 38}, "Images/Icons/Coin");
    ui::Label(unlock.object, "Price", {212, 0, 80, 76}, std::to_string(MultiOnlineScript::kUnlockPrice),
              theme::kBodySize, theme::kWhite, HAlign::Left)
        .bold = true;
    ui::IconButton(
        dialog.card, "buttonCloseLocked", {400, 14, 46, 46}, "Images/Icons/Close", [panel] { panel->SetActive(false); },
        theme::kGrey);
}

// The lobby's panels carry texts the screen fills in its language.
void FindLobbyTexts(LobbyManager& lobby, MultiMainScript& multi) {
    // The lobby's panels are kept across screens while this MultiMainScript is new, so the
    // pointers are looked up on each build.
    multi.textCreateHost = TextIn(lobby.mainMenuPanel, "textCreateHost");
    multi.textJoinHost = TextIn(lobby.mainMenuPanel, "textJoinHost");
    multi.textCancelHost = lobby.backButton ? TextIn(&lobby.backButton->gameObject(), "textCancelHost") : nullptr;
    // Without a canvas or an infoPanel `info` is null, and the three texts below come out null as
    // well.
    engine::GameObject* info = lobby.lobbyCanvas ? lobby.lobbyCanvas->FindChild("infoPanel") : nullptr;
    multi.textConnecting = TextIn(info, "textConnecting");
    multi.textConnectCheck = TextIn(info, "textConnectCheck");
    multi.textConnectCancel = TextIn(info, "textConnectCancel");
}

} // namespace

// Puts the screen together in a fixed order: the lobby before the texts taken from it, both
// controllers before the builders that fill their pointers, the settings card before the lobby
// panels placed under it, and the networked object at the end.
void BuildMultiScene() {
    AddSharedObjects();
    // The lobby's session speaks for this screen's settings and for the match screen, which it does not know.
    MatchLink::UseScreens({[](net::Session& session) { session.Register(MultiOnlineScript::Describe()); },
                           RegisterPlayClasses, SeatPlayPlayer});
    LobbyManager& lobby = LobbyManager::Ensure();
    GameObject& root = ui::ScreenRoot();
    auto& multi = root.AddComponent<MultiMainScript>();
    root.AddComponent<LobbyController>().showLobby = true;

    // Under the lobby's bar, a page that scrolls when larger type runs it below the screen; the lobby's own
    // panels, kept across screens, follow it below the settings.
    GameObject& window = root.AddChild("scrollMulti");
    window.SetRect({0, TopPanelHeight(), engine::kLogicalWidth, engine::kLogicalHeight - TopPanelHeight()});
    auto& scroll = window.AddComponent<engine::ScrollArea>();
    // Page coordinates still count from the top of the screen with a 1x bar: y = 84 lands at
    // TopPanelHeight() + 84 - kTopPanelHeight.
    GameObject& page = window.AddChild("pageMulti");
    // Laid out for the bar of 1x: a taller bar moves it all down by as much.
    page.SetRect({0, -kTopPanelHeight, engine::kLogicalWidth, engine::kLogicalHeight});

    const bool enlarged = engine::TextScale::Get() > 1;
    // At 1x the card covers 246 to 478. With larger type the height of 232 is provisional, as
    // BuildSettingsCard replaces it.
    GameObject& card = ui::Card(page, "panelSettings", {20, enlarged ? 252.f : 246.f, 500, 232});
    card.GetComponent<engine::Image>()->raycastTarget = false;
    auto& online = card.AddComponent<MultiOnlineScript>();
    BuildHeader(page, multi, online);
    BuildSettingsCard(card, multi, online);
    // The panels' frame starts under the bar.
    const float lobbyTop = (enlarged ? card.rect().y + card.rect().h + 12 : kLobbyAreaTop) - kTopPanelHeight;
    // With larger type the panels start 12 below the card's grown foot: a card of 504 at 252 would
    // put them at 768, less the bar's 1x height. This reads the card's rectangle, so it has to
    // follow BuildSettingsCard.
    for (GameObject* panel : {lobby.mainMenuPanel, lobby.lobbyPanel})
        if (panel) scroll.Follow(*panel, lobbyTop);

    GameObject& layer = engine::SceneManager::CreateObject("MultiDialogs");
    layer.SetRect({0, 0, engine::kLogicalWidth, engine::kLogicalHeight});
    // Keeps the layer through a scene change, so it does not go away with the scene; dialogLayer
    // gives MultiMainScript the pointer to it.
    engine::SceneManager::DontDestroyOnLoad(layer);
    multi.dialogLayer = &layer;
    BuildModePanel(layer, multi, online);
    BuildLevelsPanel(layer, multi, online);
    BuildLockedPanel(layer, multi, online);
    BuildReportsPanel(page, layer);
    FindLobbyTexts(lobby, multi);

    // The component joins its network identity first, then the lobby gets that identity under
    // kSceneId. This comes last, when the widgets that OnStartClient and the hooks write to are in
    // place.
    online.identity.Add(online);
    lobby.AddSceneObject(MultiOnlineScript::kSceneId, online.identity);
}

} // namespace kalova
