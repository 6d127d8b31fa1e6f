#pragma once
// The layer's part of a lobby player: its slot and whether it is ready to
// begin. The game's lobby player derives from it, adds its own fields after
// the lobby's state, and gets the lobby's events on every device.
//
// Readiness is asked for by the device that controls the player and decided
// by the server, which reports it back in the player's state; a return from
// the play scene resets it.
#include "net/NetBehaviour.h"
#include "net/detail/LobbySeat.h"

namespace net {

class LobbyPlayerBase : public NetBehaviour {
public:
    uint32_t Slot() const { return slot_; }
    bool ReadyToBegin() const { return ready_; }
    // Which of its connection's players this is (0 for the first); on the server.
    uint32_t Controller() const { return controller_; }

    // Events on every device where the player is shown.
    virtual void OnClientEnterLobby() {}
    virtual void OnClientExitLobby() {}
    virtual void OnClientReady(bool ready) { (void)ready; }

    // Requests from the controlling device.
    void SendReadyToBegin() { SendReady(true); }
    void SendNotReady() { SendReady(false); }
    // Asks the server to take this player out of the lobby (on every device).
    void RemovePlayer();

    LobbyPlayerBase* AsLobbyPlayer() override { return this; }

private:
    friend void detail::Seat(LobbyPlayerBase&, uint32_t, uint32_t);
    friend void detail::SetReadyOnServer(LobbyPlayerBase&, bool);
    friend void detail::ApplyLobbyState(LobbyPlayerBase&, uint32_t, bool, uint32_t, bool);
    void SendReady(bool ready);

    uint32_t slot_ = 0;
    bool ready_ = false;
    uint32_t controller_ = 0;
};

} // namespace net
