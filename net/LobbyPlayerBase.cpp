/*
 * Passes a lobby player's requests to its session and stores the lobby state that comes back.
 * SendReady leaves ready_ alone; it changes only in SetReadyOnServer and ApplyLobbyState, which
 * both ignore a repeated value so that OnClientReady runs at most once per change.
 */
#include "net/LobbyPlayerBase.h"

#include "engine/Log.h"
#include "net/NetObject.h"
#include "net/Session.h"

namespace net {

using detail::LinkOf;

void LobbyPlayerBase::RemovePlayer() {
    Session* session = Object() ? Object()->GetSession() : nullptr;
    if (session)
        session->RequestRemovePlayer(*this);
    else
        engine::Log::Write("RemovePlayer on a lobby player that is not on the network");
}

void LobbyPlayerBase::SendReady(bool ready) {
    Session* session = Object() ? Object()->GetSession() : nullptr;
    if (session)
        session->RequestReady(*this, ready);
    else
        engine::Log::Write("Readiness of a lobby player that is not on the network");
}

void detail::Seat(LobbyPlayerBase& player, uint32_t slot, uint32_t controller) {
    player.slot_ = slot;
    player.controller_ = controller;
}

void detail::ApplyLobbyState(LobbyPlayerBase& player, uint32_t slot, bool ready, uint32_t controller, bool initial) {
    Seat(player, slot, controller);
    if (player.ready_ == ready) return;
    player.ready_ = ready;
    // The first state a copy receives is stored without the event, even when the player is already
    // ready.
    if (!initial) player.OnClientReady(ready);
}

void detail::SetReadyOnServer(LobbyPlayerBase& player, bool ready) {
    if (player.ready_ == ready) return;
    player.ready_ = ready;
    // A host's own client has no copy to receive the state into: it hears the change here.
    const NetObject* object = player.Object();
    if (object && LinkOf(*object).shownLocally && player.IsClient()) player.OnClientReady(ready);
}

} // namespace net
