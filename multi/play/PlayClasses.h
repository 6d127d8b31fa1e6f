#pragma once
// The networked classes of the match screen, for the lobby's session setup.
#include "net/Session.h"

namespace kalova {

// Registers MultiPlayScript and the per-player template "GamePlayer" (parts
// GamePlayer then PlayerInfo) with the factory that makes its game object.
void RegisterPlayClasses(net::Session& session);

} // namespace kalova
