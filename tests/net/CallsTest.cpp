// Commands and client calls: who may run what, the wrong-side log lines, and
// how a host runs its own commands and hears its own client calls.
#include "TestWorld.h"

#include <gtest/gtest.h>

namespace {

using namespace nettest;

// One host, two players and a watcher share a world, and SetUp lets it run 30 steps so the lobby
// has settled before a test starts. The world has to be declared first, because the device
// references are initialised from it.
struct Calls : ::testing::Test {
    World world;
    Device& host = world.Host();
    Device& a = world.Client();
    Device& b = world.Client();
    Device& watcher = world.Client(Watcher()); // connected, but no player in the lobby
    LogCapture logs;

    static net::SessionSettings Watcher() {
        net::SessionSettings s = Device::LobbySessionSettings();
        s.lobby.autoAddPlayer = false;
        return s;
    }
    void SetUp() override { world.Run(30); }

    // Device d's copy of the row that `owner` controls.
    static LobbyRow* RowOf(Device& d, Device& owner) {
        // Every device holds its own copy of a row, so copies are matched by network id. The owner
        // needs a row itself, which rules out the watcher, and the result is null while the copy
        // has not arrived.
        for (LobbyRow* r : d.Rows())
            if (r->NetId() == owner.OwnRow()->NetId()) return r;
        return nullptr;
    }
    std::string HostNameOf(Device& owner) { return RowOf(host, owner)->name.Get(); }
};

TEST_F(Calls, EachCommandRunsOnlyForTheSendersItsRuleAllows) {
    // A case sends from one device, and its check then reads the host's state to see whether the
    // command ran.
    struct Case {
        const char* what;
        std::function<void()> send;
        std::function<bool()> ran;
    };
    auto controlCount = [&] {
        return static_cast<int>(std::count(RowOf(host, a)->events.begin(), RowOf(host, a)->events.end(), "control"));
    };
    // The cases run in order on shared state, so each uses a value of its own. After the first the
    // name is Ann, and a refused rename leaves it neither Bob nor Wat. Likewise the level stays at
    // the host's 3 and never becomes 8.
    const Case cases[] = {
        {"rename by the row's owner", [&] { a.OwnRow()->SendRename("Ann"); }, [&] { return HostNameOf(a) == "Ann"; }},
        {"rename by another player", [&] { RowOf(b, a)->SendRename("Bob"); }, [&] { return HostNameOf(a) == "Bob"; }},
        {"rename by a connection not in the lobby", [&] { RowOf(watcher, a)->SendRename("Wat"); },
         [&] { return HostNameOf(a) == "Wat"; }},
        {"settings by the host", [&] { host.settings->settings.SendSetLevel(3); },
         [&] { return host.settings->settings.level.Get() == 3; }},
        {"settings by a client", [&] { a.settings->settings.SendSetLevel(8); },
         [&] { return host.settings->settings.level.Get() == 8; }},
        {"no-client command by the row's owner", [&] { a.OwnRow()->SendTakeControl(1); },
         [&] { return controlCount() > 0; }},
        {"no-client command by the host", [&] { RowOf(host, a)->SendTakeControl(1); },
         [&] { return controlCount() > 0; }},
    };
    // Matched to the cases by index, so both arrays must change together. The last two are false
    // because that command is refused even to the row's owner and to the host.
    const bool expected[] = {true, false, false, true, false, false, false};
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].what);
        cases[i].send();
        world.Run(10);
        EXPECT_EQ(cases[i].ran(), expected[i]);
    }
    EXPECT_TRUE(logs.HasPart("Command CmdRename from connection")) << "refusals are logged";
    EXPECT_TRUE(logs.HasPart("Command CmdSetLevel from connection"));
    // The host, a and b have rows, while the watcher has none.
    EXPECT_EQ(host.Rows().size(), 3u) << "refused senders stay in the lobby";
}

TEST_F(Calls, AHostRunsItsOwnCommandAtOnceWithoutTraffic) {
    // No world step follows, so the name can only have changed inside this call.
    host.OwnRow()->SendRename("Hana");
    EXPECT_EQ(host.OwnRow()->name.Get(), "Hana") << "before any frame";
}

TEST_F(Calls, AClientCallReachesEveryClientIncludingTheHostsOwn) {
    LobbyRow* row = RowOf(host, a);
    row->SendCountdown(-1);
    // The world has not run yet, so this entry could only come from the sender running the body
    // itself. Earlier events may be present, hence the look at the last one alone.
    EXPECT_TRUE(row->events.empty() || row->events.back() != "countdown -1") << "never run directly on the sender";
    world.Run(10);
    // The watcher is included: a client call goes to every connection, with or without a lobby
    // player.
    for (Device* d : {&host, &a, &b, &watcher}) {
        LobbyRow* copy = RowOf(*d, a);
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->events.back(), "countdown -1") << "-1 travels as 0xFFFFFFFF and reads back as -1";
    }
}

TEST_F(Calls, ChangesMadeBeforeAClientCallArriveBeforeIt) {
    host.session.ServerChangeScene(kPlayScene);
    world.Run(30);
    Board& board = host.board->board;
    board.question.Set("last");
    board.SendAnnounce("Ann", 10);
    // Deltas wait for the send interval, but a client call carries them ahead of itself.
    world.Run(1);
    // The text after the @ is the question the board held when the call ran, so "last" shows that
    // the field change came first.
    EXPECT_EQ(a.board->board.announced, std::vector<std::string>{"Ann:10@last"});
}

TEST_F(Calls, APlayObjectsCommandRunsOnlyForItsOwner) {
    host.session.ServerChangeScene(kPlayScene);
    world.Run(30);
    PawnThing* mine = nullptr;
    PawnThing* theirs = nullptr;
    // The host and b each have a pawn here too, so theirs ends up as the last one seen without
    // authority. Either serves the test.
    for (PawnThing* p : a.Pawns()) (p->object.HasAuthority() ? mine : theirs) = p;
    ASSERT_TRUE(mine && theirs);
    mine->pawn.SendScore();
    theirs->pawn.SendScore();
    world.Run(10);
    int total = 0;
    for (PawnThing* p : host.Pawns()) {
        total += p->pawn.scored;
        if (p->object.NetId() == mine->object.NetId()) {
            EXPECT_EQ(p->pawn.scored, 1);
        }
    }
    // Summing over all pawns shows that the command sent on the other pawn ran nowhere.
    EXPECT_EQ(total, 1);
}

TEST(CallsWrongSide, EachWrongSideCallIsDroppedWithItsLogLine) {
    LogCapture logs;
    // A server without a client of its own.
    Device server{Device::LobbySessionSettings()};
    server.Load(kLobbyScene);
    server.session.StartServer(nullptr);
    server.settings->settings.SendSetLevel(4);
    EXPECT_TRUE(logs.Has("Command function CmdSetLevel called on server."));
    // The level is still at its initial 0, so the call was dropped and not just logged.
    EXPECT_EQ(server.settings->settings.level.Get(), 0);

    // A client calling a client call.
    World world;
    world.Host();
    Device& a = world.Client();
    world.Run(30);
    // Even the row's owner may not send a client call, as that is up to the server.
    a.OwnRow()->SendCountdown(5);
    EXPECT_TRUE(logs.Has("RPC Function RpcCountdown called on client."));

    // Offline: neither a client nor a server.
    RowThing offline;
    offline.row.SendRename("x");
    EXPECT_TRUE(logs.Has("Command function CmdRename called on server."));
}

} // namespace
