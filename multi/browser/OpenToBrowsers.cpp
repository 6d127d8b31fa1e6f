/*
 * Replaces the lobby's listen function with one that calls the former function, then wraps the
 * listener it made in a BrowserGateway.
 */
#include "multi/browser/OpenToBrowsers.h"

#include "multi/browser/BrowserGateway.h"
#include "multi/lobby/LobbyManager.h"
#include "multi/lobby/LobbyTransports.h"

namespace kalova::browser {

void OpenRoomsToBrowsers() {
    LobbyTransports& transports = LobbyTransports::Current();
    // Copied before listen is replaced, or the new function would call itself. A second call would
    // wrap a gateway in another.
    auto devices = transports.listen;
    transports.listen = [devices](const std::string& address, uint16_t port, size_t peerSlots,
                                  std::string& error) -> std::unique_ptr<net::Transport> {
        auto listener = devices(address, port, peerSlots, error);
        if (!listener) return nullptr;
        auto gateway = std::make_unique<BrowserGateway>(std::move(listener), address, port);
        if (LobbyManager::s_Singleton) LobbyManager::s_Singleton->ShowBrowserPage(gateway->PageAddress());
        return gateway;
    };
}

} // namespace kalova::browser
