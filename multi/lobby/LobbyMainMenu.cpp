#include "multi/lobby/LobbyMainMenu.h"
#include "engine/Input.h"
#include "multi/lobby/LobbyManager.h"
#include "multi/lobby/MyNetworkDiscovery.h"
#include "state/GameController.h"

namespace kalova {
namespace {

constexpr const char* kLoopback = "127.0.0.1";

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
        lobbyManager->networkAddress = typed;
        if (!lobbyManager->StartClient()) return;
        LobbyManager* manager = lobbyManager;
        lobbyManager->backDelegate = [manager] { manager->StopClientClbk(); };
        lobbyManager->DisplayIsConnecting();
        lobbyManager->SetServerInfo("Connecting...", lobbyManager->networkAddress);
        return;
    }
    isJoinRequested = true;
    ipAddress = kLoopback;
    if (GameController::ServerAddress() == kLoopback) ListenBroadcasting();
}

void LobbyMainMenu::OnClickFind() {
    ipAddress = kLoopback;
    if (GameController::ServerAddress() == kLoopback) ListenBroadcasting();
}

void LobbyMainMenu::onEndEditIP(const std::string&) {
    if (engine::Input::GetKeyDown("Return")) OnClickJoin();
}

void LobbyMainMenu::ListenBroadcasting() {
    if (discovery) discovery->ListenBroadcasting();
}

} // namespace kalova
