/*
 * Builds the network description of a player's replicated facts, tying each field name to its
 * member so that a session can handle them without knowing the class.
 */
#include "multi/play/PlayerInfo.h"

namespace kalova {

const net::NetClass& PlayerInfo::Describe() {
    // Static because RegisterPlayClasses passes on its address; it is built once, at the first
    // call.
    static const net::NetClass c = net::ClassBuilder<PlayerInfo>("PlayerInfo")
                                       .Field("playerId", &PlayerInfo::playerId, net::TextKind::Name)
                                       .Field("playerName", &PlayerInfo::playerName, net::TextKind::Name)
                                       .Field("playerColor", &PlayerInfo::playerColor)
                                       .Field("playerRank", &PlayerInfo::playerRank)
                                       .Field("playerScore", &PlayerInfo::playerScore)
                                       .Field("isAlreadyAnswer", &PlayerInfo::isAlreadyAnswer)
                                       .Build();
    return c;
}

} // namespace kalova
