#pragma once
// The lobby's own state of a player, which only the networking layer sets:
// the server seats a player and decides its readiness, and a client takes
// both from the player's state.
#include <cstdint>

namespace net {

class LobbyPlayerBase;

namespace detail {

// On the server: the player's slot and which of its connection's players it is.
void Seat(LobbyPlayerBase& player, uint32_t slot, uint32_t controller);
// On the server: the readiness it decided; a host's own client hears the change at once.
void SetReadyOnServer(LobbyPlayerBase& player, bool ready);
// On a client: the lobby's part of a state message (no readiness event for an initial state).
void ApplyLobbyState(LobbyPlayerBase& player, uint32_t slot, bool ready, uint32_t controller, bool initial);

} // namespace detail
} // namespace net
