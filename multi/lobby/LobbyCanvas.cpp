#include "multi/lobby/LobbyCanvas.h"
#include "engine/LayoutGroup.h"
#include "engine/Platform.h"
#include "engine/SceneManager.h"
#include "engine/ScrollArea.h"
#include "engine/TextScale.h"
#include "multi/lobby/BrowserPagePanel.h"
#include "multi/lobby/LobbyCountdownPanel.h"
#include "multi/lobby/LobbyInfoPanel.h"
#include "multi/lobby/LobbyMainMenu.h"
#include "multi/lobby/LobbyManager.h"
#include "multi/lobby/LobbyPlayer.h"
#include "multi/lobby/LobbyPlayerList.h"
#include "multi/lobby/LobbyTopPanel.h"
#include "multi/lobby/MyNetworkDiscovery.h"
#include "multi/lobby/RoomList.h"
#include "ui/Texts.h"
#include "ui/Widgets.h"

namespace kalova {
namespace {

using engine::GameObject;
using engine::HAlign;
using engine::kLogicalHeight;
using engine::kLogicalWidth;

// Shared by the main-menu card and the lobby card, which take turns in the same place. Rows and
// the pager derive their 480 from it (500 less 10 on each side).
constexpr float kPanelWidth = 500;

// A picture that lets taps through to what it sits on.

// A round badge with an icon in it.

// At 1x the status over the host beside the back button; larger type gives the status the bar's width and puts
// the host beside the back button under it.
struct TopPanelLayout {
    bool stacked = engine::TextScale::Get() > 1;
    float statusHeight = ui::Grown(34), rowHeight = ui::Grown(48), backWidth = ui::Grown(150);
    float height = stacked ? 4 + statusHeight + rowHeight + 8 : kTopPanelHeight;
    engine::Rect lamp = stacked ? engine::Rect{22, 4 + statusHeight / 2 - 9, 18, 18} : engine::Rect{22, 27, 18, 18};
    engine::Rect status = stacked ? engine::Rect{52, 4, 466, statusHeight} : engine::Rect{52, 6, 300, 34};
    engine::Rect host =
        stacked ? engine::Rect{52, 4 + statusHeight, 458 - backWidth, rowHeight} : engine::Rect{52, 38, 300, 28};
    engine::Rect back = stacked ? engine::Rect{522 - backWidth, 4 + statusHeight, backWidth, rowHeight}
                                : engine::Rect{372, 12, 150, 48};
};

void BuildTopPanel(GameObject& root, LobbyManager& manager) {
    const TopPanelLayout layout;
    GameObject& top = root.AddChild("topPanel");
    top.SetRect({0, 0, kLogicalWidth, layout.height});
    auto& bar = top.AddComponent<engine::Image>(theme::kHeader);
    bar.shadow = 4;
    manager.topPanel = &top.AddComponent<LobbyTopPanel>();
    manager.topPanel->panelImage = &bar;
    // One child holds the bar's content, so hiding and showing the bar leaves the back button as it was.
    GameObject& content = top.AddChild("topPanelContent");
    content.SetRect({0, 0, kLogicalWidth, layout.height});

    GameObject& lamp = content.AddChild("imageInfo");
    lamp.SetRect(layout.lamp);
    manager.imageInfo = &lamp.AddComponent<engine::Image>(theme::kGrey, 9);
    manager.imageInfo->borderColor = theme::kWhite.WithAlpha(200);
    manager.imageInfo->borderWidth = 2;
    manager.imageInfo->raycastTarget = false;
    manager.statusInfo =
        &ui::Label(content, "statusInfo", layout.status, "", theme::kBodySize, theme::kWhite, HAlign::Left);
    manager.statusInfo->bold = true;
    manager.hostInfo =
        &ui::Label(content, "hostInfo", layout.host, "", theme::kSmallSize, theme::kWhite.WithAlpha(210), HAlign::Left);

    auto back = ui::CaptionButton(
        content, "textCancelHost", layout.back, theme::kPink, [&manager] { manager.GoBackButton(); }, theme::kBodySize);
    back.object.SetName("backButton");
    back.caption.gameObject().SetRect({44, 0, layout.back.w - 52, layout.back.h});
    ui::Picture(back.object, "Back Icon", {10, (layout.back.h - 28) / 2, 28, 28}, "Images/Icons/Back");
    manager.backButton = &back.button;
}

void BuildMainMenuPanel(GameObject& canvas, LobbyManager& manager) {
    // The rooms' rows and their page arrows grow with the type; the panel below them with it.
    const float listHeight = float(RoomList::kRowsPerPage) * RoomList::RowStep(), pagerTop = 294 + listHeight + 2,
                pagerHeight = ui::Grown(48);
    GameObject& panel =
        ui::Card(canvas, "mainMenuPanel",
                 {kLobbyPanelX, kLobbyAreaTop - kTopPanelHeight, kPanelWidth, pagerTop + pagerHeight + 8});
    auto& menu = panel.AddComponent<LobbyMainMenu>();
    menu.lobbyManager = &manager;
    menu.discovery = manager.discovery;
    manager.mainMenuPanel = &panel;

    ui::Badge(panel, "Address Icon", {30, 30, 56, 56}, theme::kTeal, "Images/Icons/Globe");
    menu.ipInput = &ui::TextField(panel, "ipInput", {98, 26, 372, 64}, 64);
    menu.ipInput->placeholder = "IP";
    menu.ipInput->AddEndEditListener([&menu](const std::string& text) { menu.onEndEditIP(text); });

    // "Join Host" takes the width its words need on one line at the largest type; "Find" is short in both languages.
    ui::CaptionButton(panel, "textJoinHost", {30, 112, 310, 72}, theme::kBlue, [&menu] { menu.OnClickJoin(); });
    auto find =
        ui::CaptionButton(panel, "textFind", {354, 112, 116, 72}, theme::kPurple, [&menu] { menu.OnClickFind(); });
    find.caption.SetText(ui::T("find"));

    auto host = ui::CaptionButton(
        panel, "textCreateHost", {30, 200, 440, 78}, theme::kTeal, [&menu] { menu.OnClickHost(); }, 28);
    host.caption.gameObject().SetRect({70, 0, 330, 78});
    ui::Picture(host.object, "Host Icon", {40, 19, 40, 40}, "Images/Icons/Crown");

    auto& rooms = panel.AddComponent<RoomList>();
    GameObject& list = panel.AddChild("roomList");
    list.SetRect({30, 294, 440, listHeight});
    rooms.content = &list;
    // Past two rooms: pages, turned with the two arrows.
    GameObject& pager = panel.AddChild("roomPager");
    pager.SetRect({30, pagerTop, 440, pagerHeight});
    ui::CaptionButton(pager, "textRoomsPrevious", {0, 0, 120, pagerHeight}, theme::kPurple, [&rooms] {
        rooms.PreviousPage();
    }).caption.SetText("<");
    rooms.textPage = &ui::Label(pager, "textRoomPage", {130, 0, 180, pagerHeight}, "", theme::kBodySize, theme::kInk);
    ui::CaptionButton(pager, "textRoomsNext", {320, 0, 120, pagerHeight}, theme::kPurple, [&rooms] {
        rooms.NextPage();
    }).caption.SetText(">");
    rooms.pager = &pager;
    pager.SetActive(false);
    rooms.onJoin = [&menu](const RoomAddress& at) { menu.JoinAt(at); };
    manager.discovery->rooms = &rooms;
}

// A player row: one line at 1x (icon, colour, name, ready, remove). Larger type gives the name the row's width
// beside the colour, with the ready button (its caption "MENUNGGU" the longest) on a line of its own under it.
struct PlayerRowLayout {
    bool stacked = engine::TextScale::Get() > 1;
    float width = kPanelWidth - 2 * kPlayerListX;
    float control = ui::Grown(48);
    float height = stacked ? 8 + control + 6 + control + 8 : kLobbyRowHeight;
    float lineTop = stacked ? 8 : (height - control) / 2; // of the first line's controls
    float lineMiddle = lineTop + control / 2;
    float nameWidth = stacked ? width - 106 - 8 - 38 - 8 : width - 106 - 8 - 134 - 6 - 38 - 8;
    engine::Rect ready = stacked ? engine::Rect{106, lineTop + control + 6, nameWidth, control}
                                 : engine::Rect{106 + nameWidth + 8, lineTop, 134, control};
    float removeX = width - 8 - 38;
};

// The lobby panel: the rows (a page of them and one more, or a page and the page buttons), the host's room strip
// below them.
struct LobbyPanelLayout {
    PlayerRowLayout row;
    bool stacked = engine::TextScale::Get() > 1;
    float step = row.height + kLobbyRowSpacing;
    float pagerTop = kPlayerListY + float(LobbyPlayerList::RowsPerPage()) * step, pagerHeight = ui::Grown(52);
    float stripTop = kPlayerListY + float(LobbyPlayerList::RowsPerPage() + 1) * step + ui::Grown(40);
    float listHeight = stripTop - kPlayerListY - kLobbyRowSpacing;
    // The strip: at 1x the room's name beside its code, larger type gives each a line of its own; under them
    // the browsers' address has a line of its own at every size, at a size it reads.
    float fieldHeight = ui::Grown(52), codeHeight = ui::Grown(46), addressHeight = ui::Grown(24);
    float stripWidth = kPanelWidth - 20;
    engine::Rect field =
        stacked ? engine::Rect{52, 8, stripWidth - 52 - 72, fieldHeight} : engine::Rect{52, 8, 210, 52};
    engine::Rect code = stacked ? engine::Rect{52, 8 + fieldHeight + 4, stripWidth - 52 - 72, codeHeight}
                                : engine::Rect{262, 8, kPanelWidth - 350, 52};
    engine::Rect address = {52, code.y + code.h + 2, stripWidth - 60, addressHeight};
    float stripHeight = address.y + address.h + 8;
    float height = stripTop + stripHeight + 8;
};

// A player row as every device copies it: icon, colour, name, ready (or waiting) and remove.
GameObject& BuildRowTemplate(GameObject& root) {
    const PlayerRowLayout layout;
    GameObject& row = root.AddChild("LobbyPlayer");
    row.SetRect({0, 0, layout.width, layout.height});
    row.AddComponent<engine::Image>(LobbyPlayer::EvenRowColor, 14);
    row.AddComponent<LobbyPlayer>();

    const float iconTop = layout.lineMiddle - 18;
    GameObject& local = ui::Badge(row, "localIcone", {8, iconTop, 36, 36}, theme::kTeal, "Images/Icons/Person");
    local.SetActive(false);
    ui::Badge(row, "remoteIcone", {8, iconTop, 36, 36}, theme::kGrey, "Images/Icons/Globe");

    GameObject& color = row.AddChild("colorButton");
    color.SetRect({kColorChipX, layout.lineMiddle - kColorChipSize / 2, kColorChipSize, kColorChipSize});
    auto& chip = color.AddComponent<engine::Image>(theme::kWhite, kColorChipSize / 2);
    chip.borderColor = theme::kInk.WithAlpha(120);
    chip.borderWidth = 2;
    color.AddComponent<engine::Button>();
    GameObject& shape = color.AddChild("Shape");
    shape.SetRect({kColorChipSize / 4, kColorChipSize / 4, kColorChipSize / 2, kColorChipSize / 2});
    shape.AddComponent<engine::Image>().raycastTarget = false;
    shape.SetActive(false);
    auto& mark = ui::Label(color, "textMark", {0, 0, kColorChipSize, kColorChipSize}, "", 20, theme::kWhite);
    mark.bold = true;
    mark.gameObject().SetActive(false);

    auto& name = ui::TextField(row, "nameInput", {106, layout.lineTop, layout.nameWidth, layout.control}, 16);
    name.fontSize = 22;
    name.minSize = 13; // a long name gives way rather than show only its end

    const engine::Rect readyRect = layout.ready, captionRect{4, 0, layout.ready.w - 8, layout.ready.h};
    GameObject& ready = row.AddChild("readyButton");
    ready.SetRect(readyRect);
    ready.AddComponent<engine::Image>(LobbyPlayer::JoinColor, 14).shadow = 2;
    ready.AddComponent<engine::Button>();
    ui::Label(ready, "Text", captionRect, ui::T("lobby_START"), 20, theme::kWhite).bold = true;

    GameObject& waiting = row.AddChild("waitingPlayerButton");
    waiting.SetRect(readyRect);
    waiting.AddComponent<engine::Image>(theme::kGrey, 14);
    waiting.AddComponent<engine::Button>().SetInteractable(false);
    ui::Label(waiting, "Text", captionRect, ui::T("lobby_WAITING"), theme::kSmallSize, theme::kWhite).bold = true;
    waiting.SetActive(false);

    ui::IconButton(row, "removePlayerButton", {layout.removeX, layout.lineMiddle - 19, 38, 38}, "Images/Icons/Close",
                   nullptr, theme::kPink);

    row.MarkTemplate();
    row.SetActive(false);
    return row;
}

void BuildLobbyPanel(GameObject& root, GameObject& panels, GameObject& canvas, LobbyManager& manager) {
    const LobbyPanelLayout layout;
    GameObject& panel =
        ui::Card(panels, "lobbyPanel", {kLobbyPanelX, kLobbyAreaTop - kTopPanelHeight, kPanelWidth, layout.height});
    manager.lobbyPanel = &panel;
    auto& list = root.AddComponent<LobbyPlayerList>();
    manager.playerList = &list;

    // The host's note under the rows is its room: the name players see in their
    // room lists, and the code they type where the list stays empty.
    GameObject& warning = panel.AddChild("warningDirectPlayServer");
    warning.SetRect({10, layout.stripTop, layout.stripWidth, layout.stripHeight});
    warning.AddComponent<engine::Image>(theme::kBackground, 15).raycastTarget = false;
    ui::Badge(warning, "Warning Icon", {8, layout.field.y + (layout.field.h - 36) / 2, 36, 36}, theme::kOrange,
              "Images/Icons/Crown");
    manager.inputRoomName = &ui::TextField(warning, "inputRoomName", layout.field, 32);
    manager.inputRoomName->fontSize = 22;
    manager.inputRoomName->AddEndEditListener([&manager](const std::string& text) { manager.OnRoomNameEdited(text); });
    manager.textRoomCode = &ui::Label(warning, "textRoomCode", layout.code, "", 36, theme::kHeader);
    manager.textRoomCode->bold = true;
    manager.textRoomCode->wrap = false;
    // An address where no code can be made (a port out of its reach): nobody can plan its length.
    manager.textRoomCode->minSize = 13;
    BuildBrowserPage(warning, canvas, manager, layout.address);
    warning.SetActive(false);
    list.warningDirectPlayServer = &warning;

    GameObject& rows = panel.AddChild("playerList");
    rows.SetRect({kPlayerListX, kPlayerListY, layout.row.width, layout.listHeight});
    rows.AddComponent<engine::VerticalLayout>().spacing = kLobbyRowSpacing;
    list.playerListContentTransform = &rows;

    GameObject& addRow = rows.AddChild("addButtonRow");
    const float addWidth = ui::Grown(180);
    addRow.SetRect({0, 0, layout.row.width, layout.pagerHeight});
    auto add = ui::CaptionButton(
        addRow, "textAddPlayer", {(layout.row.width - addWidth) / 2, 2, addWidth, layout.pagerHeight - 4}, theme::kTeal,
        [&manager] { manager.AddLocalPlayer(); }, theme::kBodySize);
    add.object.SetName("addPlayerButton");
    add.caption.SetText(ui::T("add_player"));
    add.object.SetActive(false);
    manager.addPlayerButton = &add.object;
    list.addButtonRow = &addRow;

    // With more rows than the panel holds, the list shows a page at a time.
    GameObject& pager = panel.AddChild("playerListPager");
    const float arrowTop = (layout.pagerHeight - 44) / 2;
    pager.SetRect({kPlayerListX, layout.pagerTop, layout.row.width, layout.pagerHeight});
    ui::IconButton(
        pager, "buttonPlayerPagePrev", {0, arrowTop, 44, 44}, "Images/Icons/Back", [&list] { list.TurnPage(-1); },
        theme::kHeader);
    list.textPlayerPage = &ui::Label(pager, "textPlayerPage", {54, 0, layout.row.width - 108, layout.pagerHeight}, "",
                                     theme::kBodySize, theme::kInkSoft);
    ui::IconButton(
        pager, "buttonPlayerPageNext", {layout.row.width - 44, arrowTop, 44, 44}, "Images/Icons/Next",
        [&list] { list.TurnPage(1); }, theme::kHeader);
    pager.SetActive(false);
    list.playerListPager = &pager;
    panel.SetActive(false);
}

void BuildCountdownPanel(GameObject& canvas, LobbyManager& manager) {
    GameObject& panel = canvas.AddChild("countdownPanel");
    // The shade spans the whole logical screen while the card holds the text, so the component
    // sits on the outer panel and hiding that hides both.
    panel.SetRect({0, 0, kLogicalWidth, kLogicalHeight});
    panel.AddComponent<engine::Image>(theme::kShade);
    GameObject& card =
        ui::Card(panel, "countdownPanel Card", {70, (kLogicalHeight - 150) / 2, 400, 150}, theme::kCard, 24);
    auto& countdown = panel.AddComponent<LobbyCountdownPanel>();
    countdown.UIText = &ui::Label(card, "UIText", {20, 0, 360, 150}, "", theme::kHeadingSize, theme::kHeader);
    countdown.UIText->bold = true;
    manager.countdownPanel = &countdown;
    panel.SetActive(false);
}

void BuildInfoPanel(GameObject& canvas, LobbyManager& manager) {
    auto dialog = ui::MakeDialog(canvas, "infoPanel", 330);
    auto& info = dialog.panel.AddComponent<LobbyInfoPanel>();
    ui::Badge(dialog.card, "Info Icon", {198, 22, 64, 64}, theme::kOrange, "Images/Icons/Globe");
    info.textTitle =
        &ui::Label(dialog.card, "textConnecting", {20, 96, 420, 50}, "", theme::kHeadingSize, theme::kHeader);
    info.textTitle->bold = true;
    info.textMessage =
        &ui::Label(dialog.card, "textConnectCheck", {30, 148, 400, 80}, "", theme::kBodySize, theme::kInkSoft);
    auto cancel = ui::CaptionButton(dialog.card, "textConnectCancel", {140, 240, 180, 64}, theme::kBlue, nullptr);
    info.singleButton = &cancel.button;
    info.textButton = &cancel.caption;
    manager.infoPanel = &info;
}

} // namespace

float TopPanelHeight() { return TopPanelLayout{}.height; }

LobbyManager& BuildLobbyManager() {
    GameObject& root = engine::SceneManager::CreateObject("LobbyManager");
    root.SetTag("LobbyManager");
    root.SetRect({0, 0, kLogicalWidth, kLogicalHeight});
    engine::SceneManager::DontDestroyOnLoad(root);
    auto& manager = root.AddComponent<LobbyManager>();
    manager.discovery = &root.AddComponent<MyNetworkDiscovery>();

    BuildTopPanel(root, manager);
    GameObject& canvas = root.AddChild("LobbyCanvas");
    canvas.SetRect({0, 0, kLogicalWidth, kLogicalHeight});
    manager.lobbyCanvas = &canvas;
    // The two panels show only below the bar: a screen's page that scrolls them up passes under it.
    GameObject& panels = canvas.AddChild("lobbyPanels");
    panels.SetRect({0, TopPanelHeight(), kLogicalWidth, kLogicalHeight - TopPanelHeight()});
    panels.AddComponent<engine::ClipChildren>();
    BuildMainMenuPanel(panels, manager);
    BuildLobbyPanel(root, panels, canvas, manager);
    BuildCountdownPanel(canvas, manager);
    BuildInfoPanel(canvas, manager);
    manager.rowTemplate = &BuildRowTemplate(root);
    manager.SetUpSession();
    return manager;
}

} // namespace kalova
