#pragma once
// A small networked world for the layer's tests: classes shaped like the
// game's (a match board with eight fields, a settings object with host-only
// commands, a lobby row, a play object of two parts), and devices that load
// scenes and own the objects the layer spawns, as the game will.
#include "net/LobbyPlayerBase.h"
#include "net/MemoryTransport.h"
#include "net/NetBehaviour.h"
#include "net/NetObject.h"
#include "net/Session.h"

#include <memory>
#include <string>
#include <vector>

namespace nettest {

inline constexpr uint32_t kCmdSetQuestion = 0x10000001;
inline constexpr uint32_t kRpcAnnounce = 0x10000002;
inline constexpr uint32_t kCmdSetLevel = 0x10000003;
inline constexpr uint32_t kCmdRename = 0x10000004;
inline constexpr uint32_t kCmdTakeControl = 0x10000005;
inline constexpr uint32_t kRpcCountdown = 0x10000006;
inline constexpr uint32_t kCmdScore = 0x10000007;

inline const std::string kLobbyScene = "Lobby";
inline const std::string kPlayScene = "Play";
inline constexpr uint32_t kBoardSceneId = 1;
inline constexpr uint32_t kSettingsSceneId = 1;

// The match board: the order puts the choices before the question, whose hook announces it.
class Board : public net::NetBehaviour {
public:
    net::Field<int32_t> answerIndex{this, 0};
    net::Field<std::string> answer{this, ""};
    net::Field<std::string> choice1{this, ""};
    net::Field<std::string> choice2{this, ""};
    net::Field<std::string> choice3{this, ""};
    net::Field<std::string> choice4{this, ""};
    net::Field<std::string> question{this, ""};
    net::Field<bool> over{this, false};

    std::vector<std::string> questionsHooked; // what the question hook was handed
    std::string choiceAtHook;                 // choice1 as the hook saw it
    std::vector<std::string> announced;

    const net::NetClass& Class() const override { return Describe(); }
    static const net::NetClass& Describe();

    void OnQuestionChanged(const std::string& q);
    void SetQuestionBody(std::string q) { question.Set(q); }
    // Records what it was told and the question this device held when it heard it.
    void AnnounceBody(net::Name who, int32_t score) {
        announced.push_back(who.text + ":" + std::to_string(score) + "@" + question.Get());
    }
    void SendSetQuestion(const std::string& q) { SendCommand(kCmdSetQuestion, q); }
    void SendAnnounce(const std::string& who, int32_t score) { SendClientCall(kRpcAnnounce, net::Name{who}, score); }
};

// Match settings on the lobby screen: only the host may change them.
class Settings : public net::NetBehaviour {
public:
    net::Field<int32_t> level{this, 0};
    std::vector<int32_t> levelsHooked;

    const net::NetClass& Class() const override { return Describe(); }
    static const net::NetClass& Describe();
    void OnLevelChanged(int32_t value) { levelsHooked.push_back(value); }
    void SetLevelBody(int32_t value) { level.Set(value); }
    void SendSetLevel(int32_t value) { SendCommand(kCmdSetLevel, value); }
};

class LobbyRow : public net::LobbyPlayerBase {
public:
    net::Field<std::string> name{this, ""};
    net::Field<net::Color> colour{this, net::Color{1, 1, 1, 1}};
    std::vector<std::string> events; // lobby events in order

    const net::NetClass& Class() const override { return Describe(); }
    static const net::NetClass& Describe();
    void OnName(const std::string& n) { name.KeepReceived(n); }
    void OnColour(net::Color c) { colour.KeepReceived(c); }
    void RenameBody(net::Name n) {
        if (!n.text.empty()) name.Set(n.text);
    }
    void TakeControlBody(net::ObjectRef) { events.push_back("control"); }
    void CountdownBody(int32_t value) { events.push_back("countdown " + std::to_string(value)); }
    void SendRename(const std::string& n) { SendCommand(kCmdRename, net::Name{n}); }
    void SendTakeControl(uint32_t id) { SendCommand(kCmdTakeControl, net::ObjectRef{id}); }
    void SendCountdown(int32_t value) { SendClientCall(kRpcCountdown, value); }

    void OnClientEnterLobby() override { events.push_back("enter"); }
    void OnClientExitLobby() override { events.push_back("exit"); }
    void OnClientReady(bool ready) override { events.push_back(ready ? "ready" : "not ready"); }
    void OnStartAuthority() override { events.push_back("authority"); }
};

// The play object has two parts: one with commands, one with the player's card.
class Pawn : public net::NetBehaviour {
public:
    int scored = 0;
    const net::NetClass& Class() const override { return Describe(); }
    static const net::NetClass& Describe();
    void ScoreBody() { ++scored; }
    void SendScore() { SendCommand(kCmdScore); }
};

class Card : public net::NetBehaviour {
public:
    net::Field<std::string> playerName{this, "Player"};
    net::Field<net::Color> playerColor{this, net::Color{0, 0, 1, 1}};
    net::Field<int32_t> score{this, 0};
    const net::NetClass& Class() const override { return Describe(); }
    static const net::NetClass& Describe();
};

// One object of the world, owned by its device.
struct Thing {
    virtual ~Thing() = default;
    net::NetObject object;
};
struct BoardThing : Thing {
    Board board;
    BoardThing() { object.Add(board); }
};
struct SettingsThing : Thing {
    Settings settings;
    SettingsThing() { object.Add(settings); }
};
struct RowThing : Thing {
    LobbyRow row;
    RowThing() { object.Add(row); }
};
struct PawnThing : Thing {
    Pawn pawn;
    Card card;
    PawnThing() {
        object.Add(pawn);
        object.Add(card);
    }
};

// One device: a session, the scene it shows, and the objects the layer made on it.
class Device {
public:
    explicit Device(net::SessionSettings settings = LobbySessionSettings());
    static net::SessionSettings LobbySessionSettings();

    net::Session session;
    std::string scene;
    std::unique_ptr<BoardThing> board;       // in the play scene
    std::unique_ptr<SettingsThing> settings; // in the lobby scene
    std::vector<std::unique_ptr<Thing>> spawned;
    std::vector<std::string> log; // client events, in order
    std::vector<net::ClientErrorInfo> errors;

    // Builds a scene and tells the session, as the game's scene load does.
    void Load(const std::string& name);
    // The end of a frame: pending destroys and scene loads happen here.
    void EndFrame();

    std::vector<LobbyRow*> Rows() const;
    std::vector<PawnThing*> Pawns() const;
    LobbyRow* OwnRow() const;

private:
    std::string sceneToLoad_;
    std::vector<net::NetObject*> toDestroy_;
};

// Runs every device for a number of frames of 1/60 s on a shared clock.
struct Clock {
    double now = 0;
    void Run(const std::vector<Device*>& devices, int frames, double step = 1.0 / 60);
};

// Devices on one in-memory network: a host at the address "host" and its clients.
struct World {
    net::MemoryNetwork net;
    Clock clock;
    std::vector<std::unique_ptr<Device>> devices;
    std::vector<std::pair<Device*, net::Transport*>> links; // each client's own end

    Device& Host(net::SessionSettings settings = Device::LobbySessionSettings());
    Device& Client(net::SessionSettings settings = Device::LobbySessionSettings(), const std::string& address = "host");
    net::Transport& LinkOf(Device& d);
    void Run(int frames = 30);
};

// Captures debug-log lines for the life of the object.
struct LogCapture {
    LogCapture();
    ~LogCapture();
    bool Has(const std::string& line) const;
    bool HasPart(const std::string& text) const;
    std::vector<std::string> lines;
};

} // namespace nettest
