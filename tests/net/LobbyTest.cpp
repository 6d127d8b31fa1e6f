// The lobby over the in-memory network: joining, slots, readiness, the trip
// of every device to the play scene and back, leaving, kicks and time-outs.
#include "TestWorld.h"
#include "engine/Log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {

using namespace nettest;

// Drives a host and its clients as simulated devices in one World and compares what they hold
// after a number of frames. A test acts on one device, through a command such as SendRename or a
// server call on the host's session, then calls world.Run so the messages can travel, and reads
// the rows, pawns and logs of the others. Event hooks set on the host's session record what the
// host noticed. Time is counted in frames, 60 to the second, so time-outs are written as multiples
// of 60.
std::vector<std::string> Names(const Device& d) {
    std::vector<std::string> names;
    for (LobbyRow* r : d.Rows()) names.push_back(r->name.Get());
    return names;
}

// Members are built in the order they are declared, so world must stay first, and the host comes
// before the two clients. The 30 frames in SetUp let both clients finish joining before a test
// begins.
struct ThreeDevices : ::testing::Test {
    World world;
    Device& host = world.Host();
    Device& a = world.Client();
    Device& b = world.Client();
    void SetUp() override { world.Run(30); }
};

TEST_F(ThreeDevices, EveryDeviceSeesEveryPlayerAndControlsItsOwn) {
    for (Device* d : {&host, &a, &b}) {
        ASSERT_EQ(d->Rows().size(), 3u);
        std::set<uint32_t> slots;
        for (LobbyRow* r : d->Rows()) slots.insert(r->Slot());
        EXPECT_EQ(slots, (std::set<uint32_t>{0, 1, 2}));
        ASSERT_NE(d->OwnRow(), nullptr);
        EXPECT_EQ(d->session.LocalLobbyPlayers().size(), 1u);
    }
    EXPECT_EQ(host.session.ServerPlayerCount(), 3u);
    EXPECT_EQ(a.OwnRow()->events, (std::vector<std::string>{"enter", "authority"}));
    EXPECT_EQ(a.log.front(), "connected");
    EXPECT_TRUE(a.errors.empty());
}

TEST_F(ThreeDevices, AServerChangeReachesEveryDeviceAndHooksRunOnce) {
    // The client only asks; the host sets the value, and replication carries it to the devices,
    // the asking one included.
    a.OwnRow()->SendRename("Ann");
    world.Run(20);
    for (Device* d : {&host, &a, &b}) {
        std::vector<std::string> names = Names(*d);
        EXPECT_EQ(std::count(names.begin(), names.end(), "Ann"), 1) << "on every device";
    }
    // Rule 1: setting an equal value sends nothing.
    LobbyRow* hostCopy = nullptr;
    for (LobbyRow* r : host.Rows())
        if (r->name.Get() == "Ann") hostCopy = r;
    ASSERT_NE(hostCopy, nullptr);
    hostCopy->name.Set("Ann");
    EXPECT_EQ(hostCopy->DirtyMask(), 0u);
}

TEST_F(ThreeDevices, AClientsWriteToAReplicatedValueIsRefusedAndLogged) {
    LobbyRow* mine = a.OwnRow();
    const std::string was = mine->name.Get();
    std::vector<std::string> log;
    engine::Log::SetSink([&log](const std::string& line) { log.push_back(line); });
    // The counter is shared by the whole program, so the test compares it with its earlier value
    // and not with zero.
    const int refused = net::FieldBase::RefusedWrites();
    mine->name.Set("local only");
    // The sink holds a reference to the local log vector, so it is taken out before a failed
    // ASSERT could return and leave it dangling.
    engine::Log::SetSink(nullptr);
    EXPECT_EQ(mine->name.Get(), was) << "the device shows what the host sent, not its own write";
    EXPECT_EQ(mine->DirtyMask(), 0u);
    EXPECT_EQ(net::FieldBase::RefusedWrites(), refused + 1);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0], "Refused a write to LobbyRow.name on a client: only the host writes replicated values");
    world.Run(5);
    for (LobbyRow* r : host.Rows()) EXPECT_NE(r->name.Get(), "local only");
    mine->SendRename("Zed");
    world.Run(20);
    EXPECT_EQ(mine->name.Get(), "Zed");
}

TEST_F(ThreeDevices, AllReadyStartsTheMatchAndEveryDeviceGetsItsPlayObject) {
    int readyReports = 0;
    host.session.events.serverPlayersReady = [&] { ++readyReports; };
    // Runs on the host for a player whose play scene has loaded, and copies the name and colour
    // from the lobby row to the card of the play object. The clients' cards get them by
    // replication.
    host.session.events.serverSceneLoadedForPlayer = [](net::LobbyPlayerBase& lp, net::NetObject& play) {
        auto* row = static_cast<LobbyRow*>(&lp);
        play.Get<Card>()->playerName.Set(row->name.Get());
        play.Get<Card>()->playerColor.Set(row->colour.Get());
        return true;
    };
    const char* names[] = {"Hana", "Ann", "Bob"};
    Device* devices[] = {&host, &a, &b};
    for (int i = 0; i < 3; ++i) devices[i]->OwnRow()->SendRename(names[i]);
    world.Run(10);
    host.OwnRow()->SendReadyToBegin();
    a.OwnRow()->SendReadyToBegin();
    world.Run(10);
    EXPECT_EQ(readyReports, 0) << "one player is not ready yet";
    b.OwnRow()->SendReadyToBegin();
    world.Run(10);
    EXPECT_EQ(readyReports, 1);
    for (Device* d : devices)
        for (LobbyRow* r : d->Rows()) EXPECT_TRUE(r->ReadyToBegin());
    EXPECT_EQ(a.OwnRow()->events.back(), "ready");
    EXPECT_EQ(host.OwnRow()->events.back(), "ready") << "the host's own client hears readiness too";

    host.session.ServerChangeScene(kPlayScene);
    world.Run(30);
    for (Device* d : devices) {
        SCOPED_TRACE(d == &host ? "host" : "client");
        EXPECT_EQ(d->scene, kPlayScene);
        ASSERT_EQ(d->Pawns().size(), 3u);
        int own = 0;
        std::set<std::string> cardNames;
        for (PawnThing* p : d->Pawns()) {
            own += p->object.HasAuthority();
            cardNames.insert(p->card.playerName.Get());
        }
        EXPECT_EQ(own, 1);
        EXPECT_EQ(cardNames, (std::set<std::string>{"Hana", "Ann", "Bob"}));
        ASSERT_NE(d->board, nullptr);
        EXPECT_NE(d->board->object.NetId(), 0u) << "the play scene's board is matched by its scene id";
        EXPECT_EQ(d->OwnRow()->events.back(), "exit");
    }
    EXPECT_EQ(a.log.back(), "scene Play");

    host.session.ServerReturnToLobby();
    world.Run(30);
    for (Device* d : devices) {
        EXPECT_EQ(d->scene, kLobbyScene);
        EXPECT_TRUE(d->Pawns().empty());
        ASSERT_EQ(d->Rows().size(), 3u) << "lobby players survive the match";
        // Coming back clears readiness, so the next match needs a new round of ready commands.
        for (LobbyRow* r : d->Rows()) EXPECT_FALSE(r->ReadyToBegin());
        EXPECT_EQ(d->OwnRow()->events.back(), "enter");
    }
    EXPECT_EQ(Names(b)[0], "Hana") << "names kept across the match";
}

TEST_F(ThreeDevices, TheBoardsQuestionReachesClientsThroughItsHookAfterTheChoices) {
    host.session.ServerChangeScene(kPlayScene);
    world.Run(30);
    Board& hostBoard = host.board->board;
    // The choice is set before the question because the question's hook reads it. On the client,
    // choiceAtHook then holds 12, which shows that the new choice is in place when the hook runs.
    hostBoard.choice1.Set("12");
    hostBoard.question.Set("7 + 5");
    EXPECT_EQ(hostBoard.questionsHooked, std::vector<std::string>{"7 + 5"}) << "the host's hook runs in the setter";
    world.Run(10);
    EXPECT_EQ(a.board->board.questionsHooked, std::vector<std::string>{"7 + 5"});
    EXPECT_EQ(a.board->board.choiceAtHook, "12");
    // The same question again: the host's hook runs, the clients' does not.
    hostBoard.question.Set("7 + 5");
    world.Run(10);
    EXPECT_EQ(hostBoard.questionsHooked.size(), 2u);
    // One hook run on the client against two on the host: a repeated question gives clients no
    // signal, so nothing there may depend on the hook running for it.
    EXPECT_EQ(a.board->board.questionsHooked.size(), 1u);
}

TEST_F(ThreeDevices, ALeavingPlayerDisappearsEverywhereAndFreesItsSlot) {
    int removed = 0;
    host.session.events.serverLobbyPlayerRemoved = [&](net::ConnectionId) { ++removed; };
    EXPECT_TRUE(a.session.AddLocalPlayer());
    world.Run(10);
    ASSERT_EQ(a.session.LocalLobbyPlayers().size(), 2u);
    EXPECT_FALSE(a.session.AddLocalPlayer()) << "two players per connection at most";
    ASSERT_EQ(b.Rows().size(), 4u);
    a.session.LocalLobbyPlayers().back()->RemovePlayer();
    world.Run(10);
    EXPECT_EQ(removed, 1);
    // Removing one of its two players leaves a connected, so it still lists three rows like the
    // others.
    for (Device* d : {&host, &a, &b}) EXPECT_EQ(d->Rows().size(), 3u);
    EXPECT_EQ(host.session.ServerPlayerCount(), 3u);
}

TEST_F(ThreeDevices, AKickedPlayerIsToldAndItsConnectionCloses) {
    bool kicked = false;
    // The client closes its own side from inside the message handler, so StopClient has to work
    // while the session is still handling a message.
    a.session.OnClientMessage<net::EmptyMessage>(48, [&](const net::EmptyMessage&) {
        kicked = true;
        a.session.StopClient();
    });
    net::ConnectionId aConnection = a.session.ClientConnectionId();
    ASSERT_TRUE(host.session.ServerSend(aConnection, 48));
    // The disconnect follows the send with no frame in between, so the test also demands that a
    // message just sent still arrives before the connection closes.
    host.session.ServerDisconnect(aConnection);
    world.Run(20);
    EXPECT_TRUE(kicked);
    EXPECT_EQ(a.log.back(), "disconnected");
    EXPECT_TRUE(a.Rows().empty()) << "what the server made goes with the connection";
    for (Device* d : {&host, &b}) EXPECT_EQ(d->Rows().size(), 2u);
    EXPECT_TRUE(b.errors.empty());
}

TEST_F(ThreeDevices, ALostPeerIsNoticedWithinTheTimeOut) {
    std::vector<net::ConnectionId> gone;
    host.session.events.serverDisconnected = [&](net::ConnectionId id) { gone.push_back(id); };
    world.net.Sever(world.LinkOf(b));
    world.Run(60 * 9); // 9 s: not yet
    EXPECT_TRUE(gone.empty());
    world.Run(60 * 2); // the in-memory network gives up after 10 s
    EXPECT_EQ(gone.size(), 1u);
    EXPECT_EQ(host.Rows().size(), 2u);
    // Device a learns of the loss from the host removing the row, while b notices the broken link
    // on its own.
    EXPECT_EQ(a.Rows().size(), 2u);
    EXPECT_EQ(b.log.back(), "disconnected");
}

TEST_F(ThreeDevices, HandingControlToAnotherConnectionMovesItsAuthority) {
    uint32_t bRow = b.OwnRow()->NetId();
    net::NetObject* onHost = host.session.Find(bRow);
    ASSERT_NE(onHost, nullptr);
    host.session.ServerSetOwner(*onHost, a.session.ClientConnectionId());
    world.Run(10);
    EXPECT_EQ(a.session.LocalLobbyPlayers().size(), 2u);
    EXPECT_TRUE(b.session.LocalLobbyPlayers().empty());
    LobbyRow* nowA = static_cast<LobbyRow*>(a.session.Find(bRow)->Parts()[0]);
    EXPECT_EQ(nowA->events.back(), "authority");
    nowA->SendRename("Moved");
    // Device b sends last, yet the name stays Moved: the host drops this command from a connection
    // that no longer owns the object. Were it accepted, the name could end as Refused.
    b.session.Find(bRow)->Get<LobbyRow>()->SendRename("Refused");
    world.Run(10);
    EXPECT_EQ(onHost->Get<LobbyRow>()->name.Get(), "Moved");
}

TEST(Lobby, AFullLobbyTurnsTheNextDeviceAwayWithAReason) {
    World world;
    world.Host();
    for (int i = 0; i < 3; ++i) world.Client();
    Device& fifth = world.Client();
    world.Run(40);
    ASSERT_EQ(fifth.errors.size(), 1u);
    EXPECT_EQ(fifth.errors[0].error, net::ClientError::Refused);
    EXPECT_EQ(fifth.errors[0].reason, net::RefuseReason::Full);
    EXPECT_EQ(fifth.errors[0].text, "The lobby is full.");
    EXPECT_EQ(world.devices[0]->Rows().size(), 4u);
}

TEST(Lobby, ADeviceOfAnotherBuildIsRefusedWithWhatDiffers) {
    World world;
    world.Host();
    Device& other = world.Client();
    other.session.Register(Pawn::Describe()); // already known: no difference
    Device& newer = world.Client();
    static const net::NetClass extra = net::ClassBuilder<Pawn>("Extra")
                                           .Command(0x77, "CmdExtra", net::OwnerRule::ObjectOwner, &Pawn::ScoreBody)
                                           .Build();
    // Both registrations happen before the first frame runs, so they are in place when the host
    // and the devices compare their classes.
    newer.session.Register(extra);
    world.Run(30);
    EXPECT_TRUE(other.errors.empty());
    ASSERT_EQ(newer.errors.size(), 1u);
    EXPECT_EQ(newer.errors[0].reason, net::RefuseReason::OtherBuild);
    EXPECT_EQ(newer.errors[0].text,
              "The host and this device run different builds: the host lacks the networked class Extra.");
}

TEST(Lobby, ALateJoinerGetsTheCurrentState) {
    World world;
    Device& host = world.Host();
    world.Client();
    world.Run(20);
    host.settings->settings.level.Set(7);
    world.Run(20);
    Device& late = world.Client();
    world.Run(20);
    EXPECT_EQ(late.settings->settings.level.Get(), 7);
    // The late joiner holds 7 without its hook having run, so whatever must follow the starting
    // value has to read it and not wait for the hook.
    EXPECT_TRUE(late.settings->settings.levelsHooked.empty()) << "initial state is stored without hooks";
}

TEST(Lobby, AMatchInProgressTurnsNewcomersAway) {
    World world;
    Device& host = world.Host();
    world.Client();
    world.Run(20);
    host.session.ServerChangeScene(kPlayScene);
    world.Run(20);
    Device& late = world.Client();
    world.Run(20);
    ASSERT_EQ(late.errors.size(), 1u);
    EXPECT_EQ(late.errors[0].reason, net::RefuseReason::MatchStarted);
}

TEST(Lobby, AConnectNobodyAnswersIsAClientErrorAfterFiveSeconds) {
    World world;
    Device& lonely = world.Client(Device::LobbySessionSettings(), "nobody");
    // 240 frames are 4 s, still within the limit; 120 more make 6 s, past it, and by then exactly
    // one error is expected.
    world.Run(60 * 4);
    EXPECT_TRUE(lonely.errors.empty());
    EXPECT_TRUE(lonely.session.IsClientConnecting());
    world.Run(60 * 2);
    ASSERT_EQ(lonely.errors.size(), 1u);
    EXPECT_EQ(lonely.errors[0].error, net::ClientError::TimedOut);
    EXPECT_FALSE(lonely.session.IsClientConnecting());
}

TEST(Lobby, CancellingAConnectStopsTryingWithoutAnError) {
    World world;
    Device& d = world.Client(Device::LobbySessionSettings(), "nobody");
    world.Run(60);
    d.session.StopClient();
    // One second before the cancel and six after it go past the 5 s limit, so a time-out left
    // running would show up as an error.
    world.Run(60 * 6);
    EXPECT_TRUE(d.errors.empty());
    EXPECT_FALSE(d.session.IsClientConnecting());
}

TEST(Lobby, DelayAndLossSlowTheLobbyButKeepItsOrder) {
    World world;
    // Set before the devices exist, so joining too has to get through lost and late packets.
    world.net.SetDelay(0.05);
    world.net.SetLoss(0.3);
    world.net.SetResendInterval(0.1);
    Device& host = world.Host();
    Device& a = world.Client();
    world.Run(120);
    ASSERT_NE(a.OwnRow(), nullptr);
    // Three renames in a row, any of which may be lost and sent again. If a resent one could be
    // overtaken by a later one, the name might end as A or B.
    for (const char* n : {"A", "B", "C"}) a.OwnRow()->SendRename(n);
    world.Run(120);
    EXPECT_EQ(a.OwnRow()->name.Get(), "C");
    std::vector<std::string> names = Names(host);
    EXPECT_NE(std::find(names.begin(), names.end(), "C"), names.end());
}

} // namespace

namespace {

// The token lets the host recognise a device on a new connection, and its players are kept for 120
// s after it drops.
net::SessionSettings WithToken(const std::string& token) {
    net::SessionSettings s = Device::LobbySessionSettings();
    s.deviceToken = token;
    s.rejoinWindow = 120;
    return s;
}

// Returns the first pawn this device controls, or null if it controls none, so a caller must be
// sure of a pawn before using the result.
PawnThing* OwnPawn(const Device& d) {
    for (PawnThing* p : d.Pawns())
        if (p->object.HasAuthority()) return p;
    return nullptr;
}

// A device that drops during the match leaves its players waiting, away; the
// same device (its token, any connection) takes them back with their points,
// and nobody else can. Past the window they are gone.
TEST(Lobby, ADeviceDroppedInTheMatchComesBackToItsPlayersAndPoints) {
    World world;
    Device& host = world.Host(WithToken("host"));
    Device& a = world.Client(WithToken("tablet-a"));
    world.Run(30);
    host.session.events.serverSceneLoadedForPlayer = [](net::LobbyPlayerBase&, net::NetObject&) { return true; };
    std::vector<std::pair<size_t, bool>> awayEvents;
    host.session.events.serverPlayersAway = [&](const std::vector<net::LobbyPlayerBase*>& players, bool away) {
        awayEvents.emplace_back(players.size(), away);
    };
    int gone = 0;
    host.session.events.serverAwayPlayersGone = [&] { ++gone; };
    host.session.ServerChangeScene(kPlayScene);
    world.Run(30);
    ASSERT_EQ(host.Pawns().size(), 2u);
    // The id is kept from before the drop, so the test can tell the same play object from a new
    // one with copied points.
    uint32_t aPawn = OwnPawn(a)->object.NetId();
    host.session.Find(aPawn)->Get<Card>()->score.Set(3);
    world.Run(10);

    world.net.Sever(world.LinkOf(a));
    // 11 s is past the 10 s after which the network gives up, and well inside the 120 s window.
    world.Run(60 * 11);
    ASSERT_EQ(awayEvents.size(), 1u);
    EXPECT_EQ(awayEvents[0], std::make_pair(size_t(1), true));
    EXPECT_EQ(host.Pawns().size(), 2u) << "the away player stays in the match";
    EXPECT_EQ(host.Rows().size(), 2u);

    Device& stranger = world.Client(WithToken("someone-else"));
    world.Run(20);
    ASSERT_EQ(stranger.errors.size(), 1u);
    EXPECT_EQ(stranger.errors[0].reason, net::RefuseReason::MatchStarted);

    // A new Device with its own connection, sharing only the token with the dropped one.
    Device& back = world.Client(WithToken("tablet-a"));
    world.Run(40);
    EXPECT_TRUE(back.errors.empty());
    EXPECT_EQ(back.scene, kPlayScene) << "the device goes straight into the match";
    ASSERT_EQ(back.Pawns().size(), 2u);
    ASSERT_NE(OwnPawn(back), nullptr);
    EXPECT_EQ(OwnPawn(back)->object.NetId(), aPawn) << "its own play object, not a new one";
    EXPECT_EQ(OwnPawn(back)->card.score.Get(), 3);
    EXPECT_EQ(host.Pawns().size(), 2u);
    ASSERT_EQ(awayEvents.size(), 2u);
    EXPECT_EQ(awayEvents[1], std::make_pair(size_t(1), false));
    OwnPawn(back)->pawn.SendScore();
    world.Run(10);
    EXPECT_EQ(host.session.Find(aPawn)->Get<Pawn>()->scored, 1) << "its commands count again";

    world.net.Sever(world.LinkOf(back));
    world.Run(60 * 11);
    EXPECT_EQ(gone, 0);
    // The clock jumps instead of running 7200 frames. The player has been away for about 1 s of
    // the 11 s just run, so adding 120 gives about 121 s, past the window, and the next few frames
    // let the host act on it.
    world.clock.now += 120;
    world.Run(5);
    EXPECT_EQ(gone, 1);
    EXPECT_EQ(host.Pawns().size(), 1u) << "past the window the player leaves";
    EXPECT_EQ(host.Rows().size(), 1u);
}

} // namespace
