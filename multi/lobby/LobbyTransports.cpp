/*
 * Builds the ENet pair of listen and connect functions and holds the one set in use, which Current
 * hands out by reference, so a set assigned there serves every later caller.
 */
#include "multi/lobby/LobbyTransports.h"
#include "net/EnetTransport.h"

namespace kalova {

LobbyTransports LobbyTransports::Enet() {
    LobbyTransports t;
    t.listen = [](const std::string& address, uint16_t port, size_t peerSlots, std::string& error) {
        return std::unique_ptr<net::Transport>(net::EnetTransport::Listen(address, port, peerSlots, error));
    };
    t.connect = [](const std::string& address, uint16_t port, std::string& error) {
        return std::unique_ptr<net::Transport>(net::EnetTransport::Connect(address, port, error));
    };
    return t;
}

LobbyTransports& LobbyTransports::Current() {
    // Built on the first call, then shared.
    static LobbyTransports current = Enet();
    return current;
}

} // namespace kalova
