#pragma once
// Where the lobby's connections come from: ENet in the game, an in-memory
// network in screen tests, which run a host and its peers inside one process.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include "net/Transport.h"

namespace kalova {

struct LobbyTransports {
    // A server bound to the address and port with room for peerSlots connections; null and a reason when it cannot.
    std::function<std::unique_ptr<net::Transport>(const std::string& address, uint16_t port, size_t peerSlots,
                                                  std::string& error)>
        listen;
    // A client that starts connecting at once; null and a reason when the address is not usable.
    std::function<std::unique_ptr<net::Transport>(const std::string& address, uint16_t port, std::string& error)>
        connect;

    static LobbyTransports& Current();
    static LobbyTransports Enet();
};

} // namespace kalova
