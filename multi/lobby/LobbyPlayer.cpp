/*
 * Runs one player's row in the lobby, on the host, on the device that owns the player and on the
 * devices that merely see it. A click or an edit on the owner's row goes out as a command, its
 * body on the server checks or chooses the value and sets a synced field, and the field's hook
 * then paints the row. Authority decides which setup a row gets, and that setup can run again when
 * authority arrives or the lobby is entered anew. The server also keeps a list of held colours,
 * shared by the rows and released when a row leaves. Controls are found by name and may be
 * missing, so they are checked before use.
 */
#include "multi/lobby/LobbyPlayer.h"
#include <algorithm>
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/Text.h"
#include "multi/link/PlayerMark.h"
#include "multi/lobby/FieldLock.h"
#include "multi/lobby/LobbyCountdownPanel.h"
#include "multi/lobby/LobbyManager.h"
#include "multi/lobby/LobbyNames.h"
#include "multi/lobby/LobbyPlayerList.h"
#include "net/Session.h"
#include "state/AccessOptions.h"
#include "state/GameController.h"
#include "ui/AnswerShapes.h"
#include "ui/Profile.h"
#include "ui/Texts.h"
#include "ui/Widgets.h"

namespace kalova {
namespace {

// Clamping comes first because a float outside a byte's range has no defined conversion. Adding
// 0.5 rounds to the nearest step: 0.5 gives 127.5 + 0.5 = 128, and 1 gives 255.5, cut to 255.
engine::Color ToScreen(const net::Color& c) {
    auto byte = [](float v) { return uint8_t(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

// Null both when no descendant has the name and when the one found lacks a T, so callers need a
// single check.
template <typename T>
T* ControlNamed(engine::GameObject& row, const char* name) {
    engine::GameObject* found = row.FindDescendant(name);
    return found ? found->GetComponent<T>() : nullptr;
}

} // namespace

// Palette indices held by the rows. ColorChangeBody on the server is what fills it, so it stays
// empty on a device that only joined. An index stands here twice when two rows share a colour.
std::vector<int> LobbyPlayer::_colorInUse;

// Built once, at the first call, and shared by the rows. Name and colour carry hooks that repaint
// the row; playerId has none.
const net::NetClass& LobbyPlayer::Describe() {
    static const net::NetClass c =
        net::ClassBuilder<LobbyPlayer>("LobbyPlayer")
            .Field("playerName", &LobbyPlayer::playerName, &LobbyPlayer::OnMyName, net::TextKind::Name)
            .Field("playerColor", &LobbyPlayer::playerColor, &LobbyPlayer::OnMyColor)
            .Field("playerId", &LobbyPlayer::playerId, net::TextKind::Name)
            .Command(kCmdColorChange, "CmdColorChange", net::OwnerRule::ObjectOwner, &LobbyPlayer::ColorChangeBody)
            .Command(kCmdNameChanged, "CmdNameChanged", net::OwnerRule::ObjectOwner, &LobbyPlayer::NameChangedBody)
            .Command(kCmdPlayerIdChanged, "CmdPlayerIdChanged", net::OwnerRule::NoClient,
                     &LobbyPlayer::PlayerIdChangedBody)
            .Command(kCmdSetAuthority, "CmdSetAuthority", net::OwnerRule::NoClient, &LobbyPlayer::SetAuthorityBody)
            .ClientCall(kRpcUpdateCountdown, "RpcUpdateCountdown", &LobbyPlayer::UpdateCountdownBody)
            .ClientCall(kRpcUpdateRemoveButton, "RpcUpdateRemoveButton", &LobbyPlayer::UpdateRemoveButtonBody)
            .Build();
    return c;
}

// Null while the row has no networked object, so callers check the result.
net::Session* LobbyPlayer::Network() const { return Object() ? Object()->GetSession() : nullptr; }

bool LobbyPlayer::OnServerDevice() const {
    net::Session* session = Network();
    return session && session->IsServer();
}

// To be run once for a row: each run adds another remove listener, and one click would then act
// twice. That button is bound here, not in BindLocalControls, because the host uses it on other
// players' rows too.
void LobbyPlayer::FindControls() {
    engine::GameObject& row = gameObject();
    colorButton = ControlNamed<engine::Button>(row, "colorButton");
    nameInput = ControlNamed<engine::InputField>(row, "nameInput");
    readyButton = ControlNamed<engine::Button>(row, "readyButton");
    waitingPlayerButton = ControlNamed<engine::Button>(row, "waitingPlayerButton");
    removePlayerButton = ControlNamed<engine::Button>(row, "removePlayerButton");
    localIcone = row.FindDescendant("localIcone");
    remoteIcone = row.FindDescendant("remoteIcone");
    textMark = ControlNamed<engine::Text>(row, "textMark");
    shapeMark = ControlNamed<engine::Image>(row, "Shape");
    if (removePlayerButton) removePlayerButton->AddListener([this] { OnRemovePlayerClick(); });
}

// left_ lets the clean-up happen once, however many paths lead here; a second pass could take the
// count down again or free a colour another row still holds.
void LobbyPlayer::Leave() {
    if (left_) return;
    left_ = true;
    if (LobbyPlayerList::_instance) LobbyPlayerList::_instance->RemovePlayer(*this);
    if (LobbyManager::s_Singleton) LobbyManager::s_Singleton->ForgetRow(*this);
    // Only a row that was counted in OnClientEnterLobby is counted out.
    if (listed_ && LobbyManager::s_Singleton) LobbyManager::s_Singleton->OnPlayersNumberModified(-1);
    // Erases a single entry, so another row with the same colour keeps its hold. A colour outside
    // the palette has a negative index and frees nothing.
    int index = PlayerColorIndex(playerColor);
    auto held = std::find(_colorInUse.begin(), _colorInUse.end(), index);
    if (index >= 0 && held != _colorInUse.end()) _colorInUse.erase(held);
}

// ---------------------------------------------------------------- lobby events

void LobbyPlayer::OnStartClient() {
    if (LobbyPlayerList::_instance) LobbyPlayerList::_instance->AddPlayer(*this);
}

void LobbyPlayer::OnClientEnterLobby() {
    LobbyManager* manager = LobbyManager::s_Singleton;
    LobbyPlayerList* list = LobbyPlayerList::_instance;
    // A row comes back to the lobby after every match; it counts once.
    if (!listed_ && list) {
        listed_ = true;
        if (manager) manager->OnPlayersNumberModified(1);
    }
    if (list) {
        list->AddPlayer(*this);
        list->DisplayDirectServerWarning(OnServerDevice());
    }
    // A row that gains authority after this point is switched to the local setup by
    // OnStartAuthority.
    if (HasAuthority())
        SetupLocalPlayer();
    else
        SetupOtherPlayer();
    // The hooks are run by hand so that the row shows the name and colour it already has, not just
    // later changes.
    OnMyName(playerName);
    OnMyColor(playerColor);
}

void LobbyPlayer::OnStartAuthority() {
    ShowReadyCaption("", theme::kWhite);
    SetupLocalPlayer();
}

// Can run more than once for a row, from OnStartAuthority and from OnClientEnterLobby, so each
// step must bear repeating.
void LobbyPlayer::SetupLocalPlayer() {
    if (nameInput) SetFieldEditable(*nameInput, true);
    ui::Show(remoteIcone, false);
    ui::Show(localIcone, true);
    CheckRemoveButton();
    // The colour may still be unset on a second run, while the first request is under way. Without
    // the flag a second command would move the player on to yet another colour.
    if (playerColor.Get() == kNoColor && !colorRequested_) {
        colorRequested_ = true;
        CmdColorChange();
    }
    ChangeReadyButtonColor(JoinColor);
    ShowReadyCaption("START", theme::kWhite);
    if (readyButton) readyButton->SetInteractable(true);
    // Asked for once, like the colour. With "Ann" already in the list, a user named Ann sends
    // "Ann1"; an empty user name starts from "Player".
    if (playerName.Get().empty() && !nameRequested_) {
        nameRequested_ = true;
        const std::string& userName = GameController::userName;
        LobbyPlayerList* list = LobbyPlayerList::_instance;
        std::string name = UniqueName(userName.empty() ? "Player" : userName, [list](const std::string& candidate) {
            return list && list->IsPlayerNameExist(candidate);
        });
        CmdNameChanged(name);
    }
    if (colorButton) colorButton->SetInteractable(true);
    BindLocalControls();
    if (LobbyManager::s_Singleton) LobbyManager::s_Singleton->OnPlayersNumberModified(0);
}

void LobbyPlayer::BindLocalControls() {
    // The field has no way to drop a listener: it is bound once and asks whose row it is.
    if (nameInput && !nameBound_) {
        nameBound_ = true;
        nameInput->AddEndEditListener([this](const std::string& text) {
            if (HasAuthority()) OnNameChanged(text);
        });
    }
    // The old listener is dropped before the new one is added, so repeated setups leave one;
    // otherwise a single click would send several colour changes.
    if (colorButton) {
        colorButton->RemoveListener(colorListener_);
        colorListener_ = colorButton->AddListener([this] {
            if (HasAuthority()) OnColorClicked();
        });
    }
    // This listener does not ask for authority: on other players' rows the button is kept from
    // being pressed by SetupOtherPlayer and OnClientReady.
    if (readyButton) {
        readyButton->RemoveListener(readyListener_);
        readyListener_ = readyButton->AddListener([this] { OnReadyClicked(); });
    }
}

void LobbyPlayer::SetupOtherPlayer() {
    if (nameInput) SetFieldEditable(*nameInput, false);
    ui::Show(localIcone, false);
    ui::Show(remoteIcone, true);
    // On another player's row the button means a kick, which only the host can do.
    if (removePlayerButton) removePlayerButton->SetInteractable(OnServerDevice());
    ChangeReadyButtonColor(NotReadyColor);
    ShowReadyCaption("...", theme::kWhite);
    if (readyButton) readyButton->SetInteractable(false);
    // A player who got ready before this device joined shows as ready.
    OnClientReady(ReadyToBegin());
}

// Ready disables the button even on the player's own row, so it cannot be pressed again until a
// call with false restores it.
void LobbyPlayer::OnClientReady(bool readyState) {
    bool own = HasAuthority();
    if (readyState) {
        ChangeReadyButtonColor(TransparentColor);
        ShowReadyCaption("READY", ReadyColor);
        if (readyButton) readyButton->SetInteractable(false);
        return;
    }
    ChangeReadyButtonColor(own ? JoinColor : NotReadyColor);
    ShowReadyCaption(own ? "START" : "...", theme::kWhite);
    if (readyButton) readyButton->SetInteractable(own);
}

// ---------------------------------------------------------------- controls

void LobbyPlayer::OnColorClicked() { CmdColorChange(); }

void LobbyPlayer::OnNameChanged(const std::string& typed) {
    LobbyPlayerList* list = LobbyPlayerList::_instance;
    std::string str = ui::TrimBlanks(typed);
    if (str.empty()) {
        // The server keeps a name it is sent empty; the field shows that name again.
        if (nameInput) nameInput->SetText(playerName);
        return;
    }
    // The field is not rewritten here; it shows the final name when OnMyName runs. Typing " Bob "
    // while Bob is taken sends "Bob1".
    std::string candidate =
        UniqueName(str, [list](const std::string& name) { return list && list->IsPlayerNameExist(name); });
    CmdNameChanged(candidate);
}

void LobbyPlayer::OnReadyClicked() { SendReadyToBegin(); }

// The button has two meanings. On an own row it removes that player, unless already ready; on the
// host, another's row kicks the connection that owns it.
void LobbyPlayer::OnRemovePlayerClick() {
    LobbyManager* manager = LobbyManager::s_Singleton;
    if (!manager) return;
    if (HasAuthority()) {
        if (!ReadyToBegin()) manager->RemovePlayer(*this);
        return;
    }
    if (OnServerDevice() && Object()) manager->KickPlayer(Object()->Owner());
}

// A device's last player cannot be removed this way: the button needs at least two local players,
// and a missing session counts as none.
void LobbyPlayer::CheckRemoveButton() {
    if (!HasAuthority() || !removePlayerButton) return;
    net::Session* session = Network();
    size_t localPlayers = session ? session->LocalLobbyPlayers().size() : 0;
    removePlayerButton->SetInteractable(localPlayers >= 2);
}

void LobbyPlayer::ChangeReadyButtonColor(engine::Color c) {
    if (!readyButton) return;
    if (auto* image = readyButton->gameObject().GetComponent<engine::Image>()) image->SetColor(c);
}

// The caption is the button's first child. An empty caption keeps the present text and changes
// only its colour, as OnStartAuthority uses it.
void LobbyPlayer::ShowReadyCaption(const std::string& caption, engine::Color color) {
    if (!readyButton || readyButton->gameObject().children().empty()) return;
    auto* text = readyButton->gameObject().children().front()->GetComponent<engine::Text>();
    if (!text) return;
    if (!caption.empty()) text->SetText(ui::Word("lobby_", caption));
    text->color = color;
    engine::SceneManager::MarkDirty();
}

void LobbyPlayer::ToggleJoinButton(bool enabled) {
    if (readyButton) readyButton->gameObject().SetActive(enabled);
    if (waitingPlayerButton) waitingPlayerButton->gameObject().SetActive(!enabled);
}

void LobbyPlayer::ShowMark(bool shown) {
    if (!textMark) return;
    // Must come before ShowShape, which reads whether the text mark is active to decide if the
    // shape may show.
    ui::Show(&textMark->gameObject(), shown);
    textMark->SetText(PlayerMark(Slot()));
    textMark->color = MarkInkOn(ToScreen(playerColor));
    ShowShape(playerColor);
    engine::SceneManager::MarkDirty();
}

void LobbyPlayer::ShowShape(const net::Color& colour) {
    if (!shapeMark) return;
    const int index = PlayerColorIndex(colour);
    const bool numbered = textMark && textMark->gameObject().activeSelf();
    // The shape gives way to the text mark, so the two never show together after this call.
    ui::Show(&shapeMark->gameObject(), AccessOptions::Shapes() && index >= 0 && !numbered);
    if (index < 0) return;
    shapeMark->SetSprite(ui::ShapeSprite(index));
    shapeMark->SetColor(MarkInkOn(ToScreen(colour)));
}

void LobbyPlayer::OnPlayerListChanged(int idx) {
    gameObject().SetName("playerRow" + std::to_string(idx));
    if (auto* back = gameObject().GetComponent<engine::Image>())
        back->SetColor(idx % 2 == 0 ? EvenRowColor : OddRowColor);
}

// ---------------------------------------------------------------- hooks

void LobbyPlayer::OnMyName(const std::string& newName) {
    // On the host the setter stores the value after its hook; elsewhere the hook keeps it.
    if (!OnServerDevice()) playerName.KeepReceived(newName);
    // Takes the argument, not playerName, which on the host still holds the old name at this
    // point.
    if (nameInput) nameInput->SetText(newName);
}

void LobbyPlayer::OnMyColor(net::Color newColor) {
    if (!OnServerDevice()) playerColor.KeepReceived(newColor);
    if (!colorButton) return;
    if (auto* image = colorButton->gameObject().GetComponent<engine::Image>()) image->SetColor(ToScreen(newColor));
    if (textMark) textMark->color = MarkInkOn(ToScreen(newColor));
    ShowShape(newColor); // on the host the field takes the new colour only after this hook
}

// ---------------------------------------------------------------- server side

int LobbyPlayer::NextColor(int own, const std::vector<int>& inUse) {
    // Picks the least held colour, searching from the one after own. With four colours, own 1 and
    // holds {1, 2, 2, 3}, the counts without its own hold are 0, 0, 2, 1; the search runs 2, 3, 0,
    // 1 and settles on 0. A player with no colour (own negative) starts at index 1.
    int count = int(kPlayerColors.size());
    std::vector<int> holders(size_t(count), 0);
    for (int held : inUse)
        if (held >= 0 && held < count) ++holders[size_t(held)];
    // The player's own hold does not count against its colour: with every colour
    // held once, it keeps what it has rather than doubling up another's.
    if (own >= 0 && holders[size_t(own)] > 0) --holders[size_t(own)];
    int start = (std::max(own, 0) + 1) % count;
    int best = start;
    // The strict comparison keeps the first of equals, and own comes last in the round, so it is
    // kept only when every other colour has more holders.
    for (int step = 1; step < count; ++step) {
        int candidate = (start + step) % count;
        if (holders[size_t(candidate)] < holders[size_t(best)]) best = candidate;
    }
    return best;
}

void LobbyPlayer::ColorChangeBody() {
    int current = PlayerColorIndex(playerColor);
    auto held = current < 0 ? _colorInUse.end() : std::find(_colorInUse.begin(), _colorInUse.end(), current);
    int candidate = NextColor(current, _colorInUse);
    // Swapping the entry in place keeps one hold per coloured row; only a row without a colour
    // adds one. Appending each time would leave old colours held for good.
    if (held != _colorInUse.end())
        *held = candidate;
    else
        _colorInUse.push_back(candidate);
    playerColor.Set(kPlayerColors[size_t(candidate)]);
}

void LobbyPlayer::NameChangedBody(net::Name name) {
    // Control characters would reach every screen and log; a name left blank keeps the one it had.
    if (std::string shown = CleanPeerName(name.text); !shown.empty())
        playerName.Set(shown);
    else
        engine::Log::Write("CmdNameChanged refused: its " + std::to_string(name.text.size()) + " bytes show nothing");
}

// The host gives every player its id (AssignId), so no device can take another's: the layer refuses this
// command from everyone and it never runs.
void LobbyPlayer::PlayerIdChangedBody(net::Name) {}

// The row itself is left out of the comparison, so assigning again yields the same id. Two rows on
// connection 3 without a token become "c3" and "c3-2".
void LobbyPlayer::AssignId(const net::Session& session, const std::vector<const LobbyPlayer*>& others) {
    if (!Object()) return;
    playerId.Set(PlayerIdFor(session.ServerTokenOf(*Object()), Object()->Owner(), [&](const std::string& id) {
        return std::any_of(others.begin(), others.end(),
                           [&](const LobbyPlayer* row) { return row != this && row->playerId.Get() == id; });
    }));
}

// Hands the named object to the connection that owns this row. An id the session does not know
// changes nothing, and a found target implies a session, so that is not checked again.
void LobbyPlayer::SetAuthorityBody(net::ObjectRef p_identity) {
    net::Session* session = Network();
    net::NetObject* target = session ? session->Find(p_identity.id) : nullptr;
    if (target && Object()) session->ServerSetOwner(*target, Object()->Owner());
}

void LobbyPlayer::UpdateCountdownBody(int32_t countdown) {
    LobbyManager* manager = LobbyManager::s_Singleton;
    if (!manager || !manager->countdownPanel) return;
    LobbyCountdownPanel& panel = *manager->countdownPanel;
    if (panel.UIText) panel.UIText->SetText(ui::T("match_starting") + std::to_string(countdown));
    // Zero closes the panel; any other number opens it, with the text already set.
    panel.gameObject().SetActive(countdown != 0);
}

} // namespace kalova
