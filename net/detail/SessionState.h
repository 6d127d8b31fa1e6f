#pragma once
// What a device's session shares with its server and its client: the
// settings, the build's catalog, the networked objects, the game's message
// handlers and the scenes. The session owns it and hands it to the server and
// the client it makes, so neither reaches into the session itself.
#include <functional>
#include <map>
#include <string>
#include "net/Catalog.h"
#include "net/Session.h"

namespace net {

class NetworkClient;

namespace detail {

struct SessionState {
    SessionSettings settings;
    Catalog catalog;
    std::map<uint32_t, NetObject*> objects;      // by network id
    std::map<uint32_t, NetObject*> sceneObjects; // of the current scene, by scene id
    std::map<uint16_t, std::function<bool(Reader&)>> clientHandlers;
    std::map<uint16_t, std::function<bool(ConnectionId, Reader&)>> serverHandlers;
    std::string loadedScene;
    std::string pendingScene; // asked for, not yet loaded
    // A host's own client, which its server shows objects to in memory; null elsewhere.
    NetworkClient* localClient = nullptr;

    // Takes an object off the network without telling anyone.
    void Detach(NetObject& object);
};

} // namespace detail
} // namespace net
