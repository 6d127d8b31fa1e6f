/*
 * Puts the game's lobby on an in-memory network by replacing its listen and connect functions, and
 * has a game loop poller update the peers. The helpers drive the screen with text commands.
 * Anything sent needs a Run before its effect can be checked, because the tests advance the clock
 * themselves.
 */
#include "tests/multi/LobbyFixture.h"
#include <sstream>
#include "engine/GameLoop.h"
#include "engine/Image.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "multi/lobby/LobbyPlayerList.h"
#include "multi/lobby/LobbyTransports.h"
#include "state/LaunchSettings.h"

namespace kalova::testing {

void LobbyFixture::SetUp() {
    ScreenTest::SetUp();
    // A loopback address: the game hosts as "Localhost" and sends no beacons.
    LaunchSettings::Current().ownAddress = "127.0.0.1";
    LobbyTransports& transports = LobbyTransports::Current();
    // Address and port are ignored: the game's lobby is always found under "lobby". A null
    // listener is reported through error.
    transports.listen = [this](const std::string&, uint16_t, size_t slots, std::string& error) {
        auto listener = network.Listen("lobby", slots);
        if (!listener) error = "taken";
        return listener;
    };
    // The address alone picks the host; the port plays no part in the connection.
    transports.connect = [this](const std::string& address, uint16_t, std::string&) {
        return network.Connect(address);
    };
    poller_ = engine::GameLoop::AddPoller([this] {
        for (auto& peer : peers) peer->Update(engine::Time::unscaledTime);
    });
}

void LobbyFixture::TearDown() {
    // The poller goes first because it walks peers, which are cleared last.
    engine::GameLoop::RemovePoller(poller_);
    ScreenTest::TearDown();
    peers.clear();
}

void LobbyFixture::OpenLobby(const std::string& userName) {
    // Set before the scene loads, so that the name is there when the screen starts.
    Ok("set-pref-string userName " + userName);
    Load("MultiScene");
    Run(0.1);
}

void LobbyFixture::HostGame(const std::string& userName) {
    OpenLobby(userName);
    Ok("tap buttonCreateHost");
    Run(0.3);
}

Peer& LobbyFixture::AddPeer(bool autoAdd) {
    // Held by pointer, so a Peer& handed out earlier stays valid when the vector grows.
    peers.push_back(std::make_unique<Peer>(network, autoAdd));
    return *peers.back();
}

Peer& LobbyFixture::JoinPeer(const std::string& name) {
    Peer& peer = AddPeer();
    peer.Join("lobby");
    Run(0.3);
    // A peer that was turned away, as by a full lobby, has no row and is returned unnamed.
    if (PeerRow* own = peer.OwnRow()) {
        own->SendColorChange();
        own->SendName(name);
    }
    Run(0.3);
    return peer;
}

void LobbyFixture::Run(double seconds) {
    std::ostringstream command;
    command << "advance " << seconds;
    Ok(command.str());
}

LobbyPlayer& LobbyFixture::RowAt(int place) { return *LobbyPlayerList::_instance->_players.at(size_t(place)); }

engine::Color LobbyFixture::ColourOf(const std::string& imageObject) {
    engine::GameObject* found = nullptr;
    engine::SceneManager::ForEachObject([&](engine::GameObject& o) {
        // Matches a bare name or "parent/name", one level deep, as in "playerRow0/colorButton";
        // the first live match wins.
        std::string path = o.parent() ? o.parent()->name() + "/" + o.name() : o.name();
        if (!found && !o.destroyed() && (o.name() == imageObject || path == imageObject)) found = &o;
    });
    auto* image = found ? found->GetComponent<engine::Image>() : nullptr;
    // A missing image fails the test without ending it, so a default colour is returned instead of
    // dereferencing null.
    EXPECT_NE(image, nullptr) << imageObject;
    return image ? image->color : engine::Color{};
}

} // namespace kalova::testing
