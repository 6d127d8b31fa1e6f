/*
 * Turns what the player typed, picked or left empty into a connection attempt on the lobby
 * manager. A typed room goes straight through ParseTypedHost to JoinAt, while an empty field
 * leaves a pending join that Update completes once GameController holds another address.
 */
#include "multi/lobby/LobbyMainMenu.h"
#include <charconv>
#include "engine/Input.h"
#include "multi/lobby/LobbyManager.h"
#include "multi/lobby/MyNetworkDiscovery.h"
#include "state/GameController.h"
#include "state/LaunchSettings.h"

namespace kalova {
namespace {

constexpr const char* kLoopback = "127.0.0.1";

// Text of nothing but blanks comes back empty, which OnClickJoin treats as nothing typed.
std::string Trimmed(const std::string& text) {
    size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return "";
    size_t last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

} // namespace

void LobbyMainMenu::Start() { GameController::SetServerAddress(GameController::GetHostAddress()); }

void LobbyMainMenu::Update() {
    const std::string& address = GameController::ServerAddress();
    // Acting only on a change keeps the field from being overwritten while the player types.
    if (ipAddress == address) return;
    ipAddress = address;
    if (ipInput) ipInput->SetText(address);
    if (isJoinRequested) {
        isJoinRequested = false;
        OnClickJoin();
    }
}

void LobbyMainMenu::OnClickHost() {
    if (lobbyManager) lobbyManager->StartHost();
}

void LobbyMainMenu::OnClickJoin() {
    if (!lobbyManager) return;
    std::string typed = Trimmed(ipInput ? ipInput->text() : "");
    if (!typed.empty() && typed != kLoopback) {
        // Joining never aims at this device itself: 127.0.0.1 waits for a host instead.
        JoinAt(ParseTypedHost(typed, lobbyManager->GetIPAddress(), LaunchSettings::Current().port));
        return;
    }
    isJoinRequested = true;
    // Setting this back makes the next Update see a known host's address as new, put it in the
    // field and join it.
    ipAddress = kLoopback;
    if (GameController::ServerAddress() == kLoopback) ListenBroadcasting();
}

void LobbyMainMenu::JoinAt(const RoomAddress& room) {
    if (!lobbyManager) return;
    lobbyManager->networkAddress = room.address;
    lobbyManager->networkPort = room.port;
    // On false the back action and panel stay as they were; StartClient has already passed a
    // failed link to OnClientError.
    if (!lobbyManager->Join()) return;
    LobbyManager* manager = lobbyManager;
    lobbyManager->backDelegate = [manager] { manager->StopClientClbk(); };
    lobbyManager->DisplayIsConnecting();
    lobbyManager->SetServerInfo("Connecting...", lobbyManager->networkAddress);
}

RoomAddress LobbyMainMenu::ParseTypedHost(const std::string& typed, const std::string& ownAddress, uint16_t gamePort) {
    // A dotted or colon-free six-character text is a code first: host names of six letters are rare on a school
    // network.
    if (typed.find('.') == std::string::npos && typed.find(':') == std::string::npos)
        if (auto code = room_code::Decode(typed, ownAddress)) return *code;
    size_t colon = typed.rfind(':');
    // Exactly one colon marks a port, so an address with several colons stays whole.
    if (colon != std::string::npos && typed.find(':') == colon) {
        unsigned port = 0;
        std::string digits = typed.substr(colon + 1);
        auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), port);
        if (error == std::errc() && end == digits.data() + digits.size() && port > 0 && port <= 65535)
            return {typed.substr(0, colon), uint16_t(port)};
    }
    return {typed, gamePort};
}

// Find lists the rooms around, whether or not a host is known.
void LobbyMainMenu::OnClickFind() { ListenBroadcasting(); }

void LobbyMainMenu::onEndEditIP(const std::string&) {
    if (engine::Input::GetKeyDown("Return")) OnClickJoin();
}

void LobbyMainMenu::ListenBroadcasting() {
    if (discovery) discovery->ListenBroadcasting();
}

} // namespace kalova
