#pragma once
// The real match screen in this process on a session of its own, with wire
// peers on an in-memory network beside it: the device either hosts the
// match (and the peers are its clients) or joins a peer that hosts it. Every
// frame of the driver's `advance` services every session on the game's
// unscaled clock, so pausing the device's game clock pauses only its screen.
#include <memory>
#include <string>
#include <vector>
#include "net/MemoryTransport.h"
#include "net/Session.h"
#include "questions/QuestionMode.h"
#include "tests/multi_play/WirePeer.h"
#include "tests/support/ScreenTest.h"

namespace matchtest {

class MatchScreen : public kalova::testing::ScreenTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The device hosts; `clients` peers join it.
    void HostOnDevice(int clients);
    // Cuts a peer off as a killed process would be: the host notices when the link times out.
    void Kill(WirePeer& peer);
    // A peer hosts; the device joins it, then `others` more peers.
    WirePeer& HostOnPeer(int others = 0);
    // The host moves everybody to the match screen and its countdown runs out.
    void StartMatch(kalova::QuestionMode mode, int level, int maxScore);
    // The host peer asks a question (its number and form, no answer) the device can answer.
    void AskFromPeer(const std::string& question, int32_t number, int32_t form = -1);

    void Frames(double seconds);
    // Services every session once; the pump calls it every frame.
    void Tick();
    // The text of one of the device's ranking rows.
    std::string Rank(int row);

    net::MemoryNetwork network;
    net::Session device{MatchSessionSettings()};
    std::vector<std::unique_ptr<WirePeer>> peers;
    WirePeer* hostPeer = nullptr;

private:
    void Connect(WirePeer& peer, const std::string& address);
    std::vector<std::unique_ptr<RowThing>> deviceRows_;
    std::vector<std::pair<WirePeer*, net::Transport*>> links_;
    int sceneListener_ = -1;
};

} // namespace matchtest
