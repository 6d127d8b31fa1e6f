#include "net/LobbyPlayerBase.h"

#include "engine/Log.h"
#include "net/NetObject.h"
#include "net/Session.h"

namespace net {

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

void LobbyPlayerBase::ApplyLobbyState(uint32_t slot, bool ready, uint32_t controller, bool initial) {
    slot_ = slot;
    controller_ = controller;
    if (ready_ == ready) return;
    ready_ = ready;
    if (!initial) OnClientReady(ready);
}

void LobbyPlayerBase::SetReadyOnServer(bool ready) {
    if (ready_ == ready) return;
    ready_ = ready;
    // A host's own client has no copy to receive the state into: it hears the change here.
    const NetObject* object = Object();
    if (object && object->shownLocally_ && IsClient()) OnClientReady(ready);
}

} // namespace net
