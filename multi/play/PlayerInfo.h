#pragma once
// The replicated facts of one player in a match: who it is, how it is shown,
// its place and points, and whether it is locked out of the open question.
// It shares its networked object with the player's GamePlayer; the lobby
// fills id, name and colour when the play scene has loaded for the player.
#include "engine/GameObject.h"
#include "net/NetBehaviour.h"

#include <string>

namespace kalova {

class PlayerInfo : public engine::ComponentOf<PlayerInfo>, public net::NetBehaviour {
public:
    net::Field<std::string> playerId{this, "Player1"};
    net::Field<std::string> playerName{this, "Player"};
    net::Field<net::Color> playerColor{this, net::Color{0, 0, 1, 1}};
    net::Field<int32_t> playerRank{this, 1};
    net::Field<int32_t> playerScore{this, 0};
    net::Field<bool> isAlreadyAnswer{this, false};

    const net::NetClass& Class() const override { return Describe(); }
    static const net::NetClass& Describe();
};

} // namespace kalova
