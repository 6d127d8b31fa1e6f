/*
 * Builds the simulated devices of a network test and drives them frame by frame. A Device
 * registers classes and templates on its session and hooks the session's events; the scene-load
 * and destroy events only queue work, which EndFrame carries out later. World makes each device,
 * loads the lobby on it before starting it as host or client, and passes them all to Clock, so
 * they share one time value. Objects the session asks for live in the device's spawned list, which
 * is what Rows and Pawns search.
 */
#include "TestWorld.h"

#include "engine/Log.h"

#include <algorithm>
#include <stdexcept>

namespace nettest {

// Copies choice1 while the hook is still running, so a test can tell whether the choices were
// already in place when the question changed. The hook keeps the new question itself, through
// KeepReceived.
void Board::OnQuestionChanged(const std::string& q) {
    questionsHooked.push_back(q);
    choiceAtHook = choice1.Get();
    question.KeepReceived(q);
}

// The static is built on the first call and returned by later ones, so Class() and the session's
// registration refer to the same description.
const net::NetClass& Board::Describe() {
    static const net::NetClass c =
        net::ClassBuilder<Board>("Board")
            .Field("answerIndex", &Board::answerIndex)
            .Field("answer", &Board::answer)
            .Field("choice1", &Board::choice1)
            .Field("choice2", &Board::choice2)
            .Field("choice3", &Board::choice3)
            .Field("choice4", &Board::choice4)
            .Field("question", &Board::question, &Board::OnQuestionChanged)
            .Field("over", &Board::over)
            .Command(kCmdSetQuestion, "CmdSetQuestion", net::OwnerRule::HostOnly, &Board::SetQuestionBody)
            .ClientCall(kRpcAnnounce, "RpcAnnounce", &Board::AnnounceBody)
            .Build();
    return c;
}

const net::NetClass& Settings::Describe() {
    static const net::NetClass c =
        net::ClassBuilder<Settings>("Settings")
            .Field("level", &Settings::level, &Settings::OnLevelChanged)
            .Command(kCmdSetLevel, "CmdSetLevel", net::OwnerRule::HostOnly, &Settings::SetLevelBody)
            .Build();
    return c;
}

// The name is marked as TextKind::Name, matching the net::Name that RenameBody takes. RenameBody
// ignores an empty name, so the old one stays.
const net::NetClass& LobbyRow::Describe() {
    static const net::NetClass c =
        net::ClassBuilder<LobbyRow>("LobbyRow")
            .Field("name", &LobbyRow::name, &LobbyRow::OnName, net::TextKind::Name)
            .Field("colour", &LobbyRow::colour, &LobbyRow::OnColour)
            .Command(kCmdRename, "CmdRename", net::OwnerRule::ObjectOwner, &LobbyRow::RenameBody)
            .Command(kCmdTakeControl, "CmdTakeControl", net::OwnerRule::NoClient, &LobbyRow::TakeControlBody)
            .ClientCall(kRpcCountdown, "RpcCountdown", &LobbyRow::CountdownBody)
            .Build();
    return c;
}

const net::NetClass& Pawn::Describe() {
    static const net::NetClass c = net::ClassBuilder<Pawn>("Pawn")
                                       .Command(kCmdScore, "CmdScore", net::OwnerRule::ObjectOwner, &Pawn::ScoreBody)
                                       .Build();
    return c;
}

const net::NetClass& Card::Describe() {
    static const net::NetClass c = net::ClassBuilder<Card>("Card")
                                       .Field("playerName", &Card::playerName, net::TextKind::Name)
                                       .Field("playerColor", &Card::playerColor)
                                       .Field("score", &Card::score)
                                       .Build();
    return c;
}

// The two template names must match those the Device constructor registers. With two players
// allowed per connection, two connections can fill all four places.
net::SessionSettings Device::LobbySessionSettings() {
    net::SessionSettings s;
    s.lobby.lobbyScene = kLobbyScene;
    s.lobby.playScene = kPlayScene;
    s.lobby.minPlayers = 2;
    s.lobby.maxPlayers = 4;
    s.lobby.maxPlayersPerConnection = 2;
    s.lobby.lobbyPlayerTemplate = "LobbyRow";
    s.lobby.playPlayerTemplate = "Pawn";
    return s;
}

// The callbacks set here capture this, so a Device must stay at one address for its whole life;
// World keeps each behind a unique_ptr for that reason.
Device::Device(net::SessionSettings settings) : session(std::move(settings)) {
    session.Register(Board::Describe());
    session.Register(Settings::Describe());
    // The session gets a plain pointer while spawned keeps ownership. Growth of the vector moves
    // the unique_ptrs, not the things, so the pointer holds until the entry is erased.
    session.RegisterTemplate(
        "LobbyRow", {&LobbyRow::Describe()},
        [this] {
            spawned.push_back(std::make_unique<RowThing>());
            return &spawned.back()->object;
        },
        true);
    // The classes are listed in the order in which PawnThing adds its parts: Pawn, then Card.
    session.RegisterTemplate("Pawn", {&Pawn::Describe(), &Card::Describe()}, [this] {
        spawned.push_back(std::make_unique<PawnThing>());
        return &spawned.back()->object;
    });
    // Only the name is noted, since loading here would destroy objects in the middle of the
    // session's own call. A second request before EndFrame replaces the first.
    session.events.loadScene = [this](const std::string& s) { sceneToLoad_ = s; };
    session.events.destroyObject = [this](net::NetObject& o) { toDestroy_.push_back(&o); };
    session.events.clientConnected = [this] { log.push_back("connected"); };
    session.events.clientDisconnected = [this] { log.push_back("disconnected"); };
    session.events.clientError = [this](const net::ClientErrorInfo& e) {
        errors.push_back(e);
        log.push_back("error");
    };
    session.events.clientSceneChanged = [this](const std::string& s) { log.push_back("scene " + s); };
}

void Device::Load(const std::string& name) {
    // The old scene goes, with everything in it that does not survive a load.
    board.reset();
    settings.reset();
    // Only pawns are dropped; lobby rows stay in spawned from one scene to the next.
    spawned.erase(std::remove_if(spawned.begin(), spawned.end(),
                                 [](const auto& t) { return dynamic_cast<PawnThing*>(t.get()) != nullptr; }),
                  spawned.end());
    scene = name;
    // Any other name leaves the device with neither board nor settings, yet it is still recorded
    // and reported as loaded.
    if (name == kPlayScene) {
        board = std::make_unique<BoardThing>();
        session.AddSceneObject(kBoardSceneId, board->object);
    } else if (name == kLobbyScene) {
        settings = std::make_unique<SettingsThing>();
        session.AddSceneObject(kSettingsSceneId, settings->object);
    }
    // Comes last, so the scene's object has been added by the time the session hears that the
    // scene is ready.
    session.NotifySceneLoaded(name);
}

// Destroys come before the scene load. Queued pointers are only compared by address, so one that
// matches nothing in spawned, or is queued twice, does no harm.
void Device::EndFrame() {
    std::vector<net::NetObject*> doomed = std::move(toDestroy_);
    toDestroy_.clear();
    for (net::NetObject* o : doomed)
        spawned.erase(std::remove_if(spawned.begin(), spawned.end(), [o](const auto& t) { return &t->object == o; }),
                      spawned.end());
    if (!sceneToLoad_.empty()) {
        // The request is taken out and cleared before Load, so a new one raised during the load is
        // kept for the next EndFrame.
        std::string next = std::move(sceneToLoad_);
        sceneToLoad_.clear();
        Load(next);
    }
}

// Leaves out rows whose NetId is 0 and sorts by slot, because spawned is in creation order. The
// pointers last only until their entry in spawned is erased.
std::vector<LobbyRow*> Device::Rows() const {
    std::vector<LobbyRow*> rows;
    for (const auto& t : spawned)
        if (auto* r = dynamic_cast<RowThing*>(t.get()); r && r->object.NetId() != 0) rows.push_back(&r->row);
    std::sort(rows.begin(), rows.end(), [](LobbyRow* a, LobbyRow* b) { return a->Slot() < b->Slot(); });
    return rows;
}

std::vector<PawnThing*> Device::Pawns() const {
    std::vector<PawnThing*> pawns;
    for (const auto& t : spawned)
        if (auto* p = dynamic_cast<PawnThing*>(t.get()); p && p->object.NetId() != 0) pawns.push_back(p);
    return pawns;
}

// Where several rows have authority, the one with the lowest slot wins, as Rows is sorted; null if
// there is none.
LobbyRow* Device::OwnRow() const {
    for (LobbyRow* r : Rows())
        if (r->HasAuthority()) return r;
    return nullptr;
}

// Two passes: all sessions update at the same time value before any device destroys objects or
// loads a scene. At the default step, 30 frames advance the clock by half a second.
void Clock::Run(const std::vector<Device*>& devices, int frames, double step) {
    for (int i = 0; i < frames; ++i) {
        now += step;
        for (Device* d : devices) d->session.Update(now);
        for (Device* d : devices) d->EndFrame();
    }
}

// The slot count is read before settings is moved away; a limit of 4 players gives 5 slots.
Device& World::Host(net::SessionSettings settings) {
    uint32_t slots = settings.lobby.maxPlayers + 1;
    devices.push_back(std::make_unique<Device>(std::move(settings)));
    Device& d = *devices.back();
    d.Load(kLobbyScene);
    d.session.StartHost(net.Listen("host", slots));
    return d;
}

// The raw pointer is saved before the session takes ownership of the link, so LinkOf can still
// find it.
Device& World::Client(net::SessionSettings settings, const std::string& address) {
    devices.push_back(std::make_unique<Device>(std::move(settings)));
    Device& d = *devices.back();
    d.Load(kLobbyScene);
    auto link = net.Connect(address);
    links.emplace_back(&d, link.get());
    d.session.StartClient(std::move(link));
    return d;
}

// Only devices made by Client have an entry, so asking for the host's link throws.
net::Transport& World::LinkOf(Device& d) {
    for (auto& [device, link] : links)
        if (device == &d) return *link;
    throw std::logic_error("not a client of this world");
}

void World::Run(int frames) {
    std::vector<Device*> all;
    for (auto& d : devices) all.push_back(d.get());
    clock.Run(all, frames);
}

LogCapture::LogCapture() {
    engine::Log::SetSink([this](const std::string& line) { lines.push_back(line); });
}
// Removes the sink, which captures this and would otherwise write into a destroyed object.
LogCapture::~LogCapture() { engine::Log::SetSink(nullptr); }
// Matches a whole line exactly; HasPart accepts the text anywhere within a line.
bool LogCapture::Has(const std::string& line) const {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}
bool LogCapture::HasPart(const std::string& text) const {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& l) { return l.find(text) != std::string::npos; });
}

} // namespace nettest
