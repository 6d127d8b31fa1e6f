#pragma once
// The networked classes of the match screen, for the lobby's session setup.
#include <optional>
#include "multi/link/MatchLink.h"
#include "net/Session.h"

namespace kalova {

// Registers MultiPlayScript and the per-player template "GamePlayer" (parts
// GamePlayer then PlayerInfo) with the factory that makes its game object.
void RegisterPlayClasses(net::Session& session);
// On the host: the play object of a lobby player takes its id, name and colour, and its kept points.
void SeatPlayPlayer(net::NetObject& play, const SeatedPlayer& player, std::optional<int> keptPoints);

} // namespace kalova
