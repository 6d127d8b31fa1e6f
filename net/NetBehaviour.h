#pragma once
// A networked part of an object: one instance of a networked class, with
// replicated fields, commands and client calls. A game class derives from
// it, declares its Field members and returns its table from Class().
//
// Sending follows the game's rules for remote calls:
// - SendCommand: a device without an active client logs
//   "Command function NAME called on server." and sends nothing; on the host
//   the command runs at once (under the same owner rule a remote sender
//   meets); a remote client sends message type 5 to the server.
// - SendClientCall: a device that is not the server logs
//   "RPC Function NAME called on client."; the server sends type 2 to every
//   client that has the object, its own client included. The body never runs
//   directly on the sender.
#include "net/Field.h"
#include "net/NetClass.h"

#include <vector>

namespace net {

class NetObject;
class LobbyPlayerBase;

class NetBehaviour {
public:
    NetBehaviour() = default;
    // A copy (of a template) has the same values but belongs to no object yet.
    NetBehaviour(const NetBehaviour&) {}
    NetBehaviour& operator=(const NetBehaviour&) = delete;
    virtual ~NetBehaviour();

    virtual const NetClass& Class() const = 0;

    NetObject* Object() const { return object_; }
    uint32_t NetId() const;
    // This copy is the server's (on a host, every object is).
    bool IsServer() const;
    // This device has an active client (a host's own client counts).
    bool IsClient() const;
    // This device controls the object (its player, or what the server handed it).
    bool HasAuthority() const;
    uint32_t DirtyMask() const { return dirty_; }
    void ClearDirty() { dirty_ = 0; }

    // Called where the object is shown to a client of this device, a host's included.
    virtual void OnStartClient() {}
    virtual void OnStartAuthority() {}
    virtual void OnStopAuthority() {}

    // The layer's lobby player, when this part is one.
    virtual LobbyPlayerBase* AsLobbyPlayer() { return nullptr; }

protected:
    template <class... A>
    void SendCommand(uint32_t callId, const A&... args) {
        Writer w;
        WriteArgs(w, args...);
        SendCall(CallKind::Command, callId, ArgSignature<A...>(), w);
    }
    template <class... A>
    void SendClientCall(uint32_t callId, const A&... args) {
        Writer w;
        WriteArgs(w, args...);
        SendCall(CallKind::ClientCall, callId, ArgSignature<A...>(), w);
    }

private:
    friend class FieldBase;
    friend class NetObject;

    void SendCall(CallKind kind, uint32_t callId, const std::string& signature, const Writer& args);
    void RegisterField(FieldBase* field) { fields_.push_back(field); }
    // Checks that the class table names every Field member and numbers them.
    void Bind();
    bool ServerCopy() const;
    bool HostHookDue() const;
    void RunHostHook(int index, const FieldValue& value);

    NetObject* object_ = nullptr;
    std::vector<FieldBase*> fields_; // every Field member, as constructed
    bool bound_ = false;
    uint32_t dirty_ = 0;
    bool hookGuard_ = false;
};

} // namespace net
