#pragma once
// A networked object: the identity its parts share. It has a network id
// (given by the server), an owner (the connection that controls it, on the
// server) and on each device whether that device controls it. Its parts are
// NetBehaviours, in the order they were added, which is their order in the
// object's state on the wire.
//
// An object is either a scene object (built with its scene on every device
// and matched by a scene id the game gives it) or spawned from a registered
// template. The game owns the object; destroying it takes it out of its
// session, and the layer asks the game to destroy spawned objects through
// SessionEvents::destroyObject.
#include <cstdint>
#include <vector>

namespace net {

class NetBehaviour;
class Session;

using ConnectionId = uint32_t; // the server's name for one connection; 0 is none

class NetObject {
public:
    NetObject() = default;
    // A copy (of a template) is a new object: no id, no parts, no session.
    NetObject(const NetObject&) {}
    NetObject& operator=(const NetObject&) = delete;
    ~NetObject();

    // Adds a part; the order of Add calls is the order on the wire.
    void Add(NetBehaviour& part);
    const std::vector<NetBehaviour*>& Parts() const { return parts_; }
    template <class T>
    T* Get() const {
        for (NetBehaviour* p : parts_)
            if (auto* t = dynamic_cast<T*>(p)) return t;
        return nullptr;
    }

    uint32_t NetId() const { return netId_; }
    ConnectionId Owner() const { return owner_; } // meaningful on the server
    bool HasAuthority() const { return authority_; }
    Session* GetSession() const { return session_; }
    bool IsSceneObject() const { return sceneId_ != 0; }
    uint32_t SceneId() const { return sceneId_; }

private:
    friend class NetBehaviour;
    friend class Session;
    friend class NetworkServer;
    friend class NetworkClient;
    friend class ObjectState;
    friend class LobbyPlayerBase;

    void Remove(NetBehaviour& part);

    std::vector<NetBehaviour*> parts_;
    Session* session_ = nullptr;
    uint32_t netId_ = 0;
    ConnectionId owner_ = 0;
    bool authority_ = false;
    uint32_t sceneId_ = 0;
    int templateIndex_ = -1;
    bool persistent_ = false;   // survives scene changes (lobby players)
    bool shownLocally_ = false; // a host's own client has been shown it
};

} // namespace net
