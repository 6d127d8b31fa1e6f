#pragma once
// What the networking layer keeps inside a networked object: its session,
// network id, owner, the device's control of it, where it came from and
// whether this device's own client has been shown it. Only the layer changes
// these; the game reads them through NetObject's accessors. net/detail/ is
// the layer's own: no other folder includes it (the layers test says so).
#include <cstdint>

namespace net {

class NetObject;
class Session;

namespace detail {

struct ObjectLink {
    Session* session = nullptr;
    uint32_t netId = 0;
    uint32_t owner = 0; // the ConnectionId that controls it, on the server
    bool authority = false;
    uint32_t sceneId = 0;
    int templateIndex = -1;
    bool persistent = false;   // survives scene changes (lobby players)
    bool shownLocally = false; // a host's own client has been shown it
};

ObjectLink& LinkOf(NetObject& object);
const ObjectLink& LinkOf(const NetObject& object);

} // namespace detail
} // namespace net
