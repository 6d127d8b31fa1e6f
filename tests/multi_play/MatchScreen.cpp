#include "tests/multi_play/MatchScreen.h"
#include <algorithm>
#include <functional>
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "multi/play/MultiPlayScript.h"
#include "multi/play/PlayClasses.h"
#include "multi/play/PlayerInfo.h"
#include "state/GameController.h"

namespace matchtest {

namespace {

// Services the sessions once a frame, whatever scene is shown.
class Pump : public engine::ComponentOf<Pump> {
public:
    std::function<void()> tick;
    void Update() override {
        if (tick) tick();
    }
};

} // namespace

void MatchScreen::SetUp() {
    ScreenTest::SetUp();
    device.RegisterTemplate(
        "TestRow", {&TestRow::Describe()},
        [this] {
            deviceRows_.push_back(std::make_unique<RowThing>());
            return &deviceRows_.back()->object;
        },
        true);
    kalova::RegisterPlayClasses(device);
    device.events.loadScene = [](const std::string& s) { engine::SceneManager::LoadScene(s); };
    device.events.destroyObject = [this](net::NetObject& o) {
        // Rows made by the template above belong to deviceRows_, so erasing one frees it, and o
        // must not be touched afterwards.
        if (std::erase_if(deviceRows_, [&o](const auto& r) { return &r->object == &o; })) return;
        // Other objects live in the engine: the first part that is also a component leads to its
        // game object, and destroying that takes the remaining parts along.
        for (net::NetBehaviour* part : o.Parts())
            if (auto* c = dynamic_cast<engine::Component*>(part)) {
                engine::SceneManager::Destroy(c->gameObject());
                return;
            }
    };
    device.events.serverSceneLoadedForPlayer = [](net::LobbyPlayerBase& row, net::NetObject& play) {
        auto* info = play.Get<kalova::PlayerInfo>();
        // Peers use the same slot functions, so slot 1 is Budi whichever side hosts.
        info->playerId.Set(SlotName(row.Slot()));
        info->playerName.Set(SlotName(row.Slot()));
        info->playerColor.Set(SlotColor(row.Slot()));
        return true;
    };
    // The game's scene load: the screen's networked object joins before the load is reported.
    sceneListener_ = engine::SceneManager::AddSceneLoadedListener([this](const std::string& name, int) {
        if (name == kPlayScene && kalova::MultiPlayScript::Instance)
            device.AddSceneObject(kalova::MultiPlayScript::kSceneId, kalova::MultiPlayScript::Instance->netObject);
        device.NotifySceneLoaded(name);
    });
    Load(kLobbyScene);
    engine::GameObject& pump = engine::SceneManager::CreateObject("Pump");
    pump.AddComponent<Pump>().tick = [this] { Tick(); };
    // A scene change would otherwise destroy the pump, and no session would be serviced any more.
    engine::SceneManager::DontDestroyOnLoad(pump);
}

void MatchScreen::TearDown() {
    // The listener captures this fixture, so a scene load after the test would call into a dead
    // object.
    engine::SceneManager::RemoveSceneLoadedListener(sceneListener_);
    ScreenTest::TearDown();
}

void MatchScreen::Connect(WirePeer& peer, const std::string& address) {
    peer.Load(kLobbyScene);
    auto link = network.Connect(address);
    // The raw pointer is kept for Kill and has to be taken before the link is moved into the
    // session.
    links_.emplace_back(&peer, link.get());
    peer.session.StartClient(std::move(link));
}

void MatchScreen::Kill(WirePeer& peer) {
    // Only links made by Connect are listed, so killing the host peer does nothing.
    for (auto& [p, link] : links_)
        if (p == &peer) network.Sever(*link);
}

void MatchScreen::HostOnDevice(int clients) {
    device.StartHost(network.Listen("device", 8));
    Frames(0.2);
    for (int i = 0; i < clients; ++i) {
        peers.push_back(std::make_unique<WirePeer>());
        Connect(*peers.back(), "device");
        // One at a time, so the slots follow the order of joining.
        Frames(0.2);
    }
    Frames(0.3);
}

WirePeer& MatchScreen::HostOnPeer(int others) {
    peers.push_back(std::make_unique<WirePeer>());
    hostPeer = peers.back().get();
    hostPeer->Load(kLobbyScene);
    hostPeer->session.StartHost(network.Listen("peer", 8));
    Frames(0.2);
    // The device joins ahead of the other peers, so the slots run host, device, others.
    device.StartClient(network.Connect("peer"));
    Frames(0.2);
    for (int i = 0; i < others; ++i) {
        peers.push_back(std::make_unique<WirePeer>());
        Connect(*peers.back(), "peer");
        Frames(0.2);
    }
    Frames(0.3);
    return *hostPeer;
}

void MatchScreen::StartMatch(kalova::QuestionMode mode, int level, int maxScore) {
    kalova::GameController::intMode = mode;
    kalova::GameController::intLevel = level;
    kalova::GameController::intMaxScore = maxScore;
    kalova::GameController::intCountdown = 2;
    if (hostPeer)
        hostPeer->session.ServerChangeScene(kPlayScene);
    else
        device.ServerChangeScene(kPlayScene);
    Frames(0.5);
    // Without a lobby list around it the screen does not know how many rows to wait for.
    if (auto* play = kalova::MultiPlayScript::Instance) play->intTotalPlayers = int(peers.size()) + 1;
    Frames(3.0);
}

void MatchScreen::AskFromPeer(const std::string& question, int32_t number, int32_t form) {
    hostPeer->board->board.Ask(question, number, form);
    Frames(0.2);
}

void MatchScreen::Frames(double seconds) { Ok("advance " + std::to_string(seconds)); }

void MatchScreen::Tick() {
    double now = engine::Time::unscaledTime;
    device.Update(now);
    for (auto& peer : peers) peer->session.Update(now);
    // A second pass, so destroys and scene loads wait until every session has had its update.
    for (auto& peer : peers) peer->EndFrame();
}

std::string MatchScreen::Rank(int row) { return Value("text rankRow" + std::to_string(row)); }

} // namespace matchtest
