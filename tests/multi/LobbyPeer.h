#pragma once
// Peers for the lobby's screen tests: devices made of a bare session with the
// game's wire and none of its screens, on the same in-memory network as the
// game running in this process. Their classes declare the same tables as the
// game's lobby classes (the build check at connect turns them away if the two
// drift apart); they keep what they hear and send what a test tells them.
#include <memory>
#include <string>
#include <vector>
#include "net/LobbyPlayerBase.h"
#include "net/MemoryTransport.h"
#include "net/NetBehaviour.h"
#include "net/NetObject.h"
#include "net/Session.h"

namespace kalova::testing {

// The lobby row as a peer sees it.
class PeerRow : public net::LobbyPlayerBase {
public:
    net::Field<std::string> playerName{this, ""};
    net::Field<net::Color> playerColor{this, net::Color{1, 1, 1, 1}};
    net::Field<std::string> playerId{this, ""};
    std::vector<int> countdowns; // every RpcUpdateCountdown heard

    const net::NetClass& Class() const override { return Describe(); }
    static const net::NetClass& Describe();

    void SendColorChange();
    void SendName(const std::string& name);
    void SendId(const std::string& id);
    void SendSetAuthority(uint32_t netId);

private:
    // As the server of a peer host: names and ids as sent, and blue for anyone who asks.
    void ColorChangeBody() { playerColor.Set(net::Color{0, 0, 1, 1}); }
    void NameChangedBody(net::Name name) { playerName.Set(name.text); }
    void PlayerIdChangedBody(net::Name) {}
    void SetAuthorityBody(net::ObjectRef) {}
    void CountdownBody(int32_t value) { countdowns.push_back(value); }
    void RemoveButtonBody() {}
};

// The match settings as a peer sees them; as a host it sets them as it likes.
class PeerSettings : public net::NetBehaviour {
public:
    net::Field<int32_t> v_intMode{this, 0};
    net::Field<int32_t> v_intLevel{this, 0};
    net::Field<int32_t> v_intMaxScore{this, 0};

    const net::NetClass& Class() const override { return Describe(); }
    static const net::NetClass& Describe();

    void SendModeLevel(int mode, int level);
    void SendMaxScore(int value);

private:
    void MaxScoreBody(int32_t value) { v_intMaxScore.Set(value); }
    void ModeLevelBody(int32_t mode, int32_t level) {
        v_intMode.Set(mode);
        v_intLevel.Set(level);
    }
};

class Peer {
public:
    // A device on the lobby screen; without autoAdd it connects but never asks for a player.
    explicit Peer(net::MemoryNetwork& network, bool autoAdd = true);
    ~Peer();

    void Join(const std::string& address);
    // A server without a player of its own, at the given address.
    void Host(const std::string& address);
    void Update(double now);

    std::vector<PeerRow*> Rows() const; // in slot order
    PeerRow* OwnRow() const;
    // The copy of the row in a slot, or nullptr.
    PeerRow* RowInSlot(uint32_t slot) const;
    bool Has(const std::string& event) const;

    net::Session session;
    PeerSettings settings;
    std::vector<std::string> log; // connected, disconnected, error, kicked, scene NAME

private:
    struct RowObject {
        PeerRow row;
        net::NetObject object;
        RowObject() { object.Add(row); }
    };
    net::MemoryNetwork& network_;
    net::NetObject settingsObject_;
    std::vector<std::unique_ptr<RowObject>> rows_;
    std::vector<net::NetObject*> doomed_;
    bool lobbyToLoad_ = false;
};

} // namespace kalova::testing
