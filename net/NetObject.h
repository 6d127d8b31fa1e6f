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
#include "net/detail/ObjectLink.h"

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

    uint32_t NetId() const { return link_.netId; }
    ConnectionId Owner() const { return link_.owner; } // meaningful on the server
    bool HasAuthority() const { return link_.authority; }
    Session* GetSession() const { return link_.session; }
    bool IsSceneObject() const { return link_.sceneId != 0; }
    uint32_t SceneId() const { return link_.sceneId; }

private:
    // A part and its object are one thing: a part leaves its object when it goes.
    friend class NetBehaviour;
    friend detail::ObjectLink& detail::LinkOf(NetObject&);
    friend const detail::ObjectLink& detail::LinkOf(const NetObject&);

    void Remove(NetBehaviour& part);

    std::vector<NetBehaviour*> parts_;
    detail::ObjectLink link_;
};

} // namespace net
