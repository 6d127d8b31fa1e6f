// Hand-made messages from a peer that does not play by the rules: every one
// is dropped with a log line, changes nothing, and the connection survives
// until it keeps sending garbage.
#include "TestWorld.h"

#include "net/Message.h"

#include <gtest/gtest.h>

namespace {

using namespace nettest;
using Bytes = std::vector<uint8_t>;

// Uses the layer's own writer, so the ids and counts in the hand-made messages have the encoding
// that the reader expects.
Bytes Packed(uint32_t v) {
    net::Writer w;
    w.PackedUInt(v);
    return w.Take();
}
Bytes Cat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}
// Puts a correct header before any payload, so a case built with it fails on its contents and not
// on its size word. Cases that need a bad header alter the finished bytes.
Bytes Msg(uint16_t type, const Bytes& payload) {
    net::MessageWriter w(type);
    w.Raw(payload);
    return *w.Finish();
}
// A packed byte count followed by the bytes, with no terminator.
Bytes Text(const std::string& s) { return Cat({Packed(static_cast<uint32_t>(s.size())), Bytes(s.begin(), s.end())}); }

// One end of a link driven by hand.
struct RawEnd {
    // Owned here; it is null until a test connects or listens.
    std::unique_ptr<net::Transport> link;
    net::PeerId peer = 0;
    bool up = false, down = false;
    std::vector<Bytes> got;
    // Must be called every frame, for the peer number is learned from the Connected event and
    // nothing is received without it. The flags are set and not cleared, so a test can ask
    // afterwards whether the link was ever up or down.
    void Service(double now) {
        std::vector<net::TransportEvent> events;
        link->Service(now, events);
        for (auto& e : events) {
            if (e.kind == net::TransportEventKind::Connected) {
                up = true;
                peer = e.peer;
            }
            if (e.kind == net::TransportEventKind::Disconnected) down = true;
            if (e.kind == net::TransportEventKind::Received) got.push_back(std::move(e.data));
        }
    }
    // Addresses the peer noted by Service, so a Connected event must have been seen first.
    bool Send(const Bytes& b) { return link->Send(peer, b); }
};

// The name labels a failure through SCOPED_TRACE; logged is a piece of the line that the layer
// must write, so the rest of its wording may vary.
struct Case {
    const char* name;
    Bytes packet;
    const char* logged;
};

// A real host and a real client share the lobby with a third peer, whose messages are written by
// hand. The raw peer first joins properly, so what it sends later is judged as coming from a known
// player.
struct HostUnderAttack : ::testing::Test {
    World world;
    Device& host = world.Host(Lenient());
    Device& a = world.Client();
    RawEnd raw;
    LogCapture logs;

    static net::SessionSettings Lenient() {
        net::SessionSettings s = Device::LobbySessionSettings();
        // High enough that the whole list of bad messages, all sent on one connection, doesn't
        // reach the limit and close it.
        s.garbageLimit = 1000;
        return s;
    }
    // Goes frame by frame, so that the raw end is serviced at each step with the world's own
    // clock.
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) {
            world.Run(1);
            raw.Service(world.clock.now);
        }
    }
    void SetUp() override {
        raw.link = world.net.Connect("host");
        Run(5);
        // Sends the host's own catalog signature, so the raw peer passes as the same build. The
        // scene report and the request for a player follow once the hello has been handled; the
        // order is that of a real join.
        raw.Send(*net::Encode(net::MessageType::Hello, host.session.GetCatalog().Signature()));
        Run(5);
        raw.Send(*net::Encode(net::MessageType::SceneReady, net::SceneMessage{kLobbyScene}));
        raw.Send(*net::Encode(net::MessageType::AddPlayer, net::AddPlayerMessage{0}));
        Run(20);
    }
    uint32_t RowId(Device& owner) { return owner.OwnRow()->NetId(); }
    // Found by exclusion: the row that belongs neither to the host nor to a. It gives 0 if the raw
    // peer has none.
    uint32_t RawRowId() {
        for (LobbyRow* r : host.Rows())
            if (r->NetId() != RowId(host) && r->NetId() != RowId(a)) return r->NetId();
        return 0;
    }
};

TEST_F(HostUnderAttack, EachDamagedMessageIsDroppedAndLogged) {
    ASSERT_TRUE(raw.up);
    ASSERT_EQ(host.Rows().size(), 3u) << "the raw peer joined with a row of its own";
    uint32_t aRow = RowId(a), own = RawRowId();
    Bytes shortened = Msg(5, Cat({Packed(kCmdRename), Packed(own), Text("x")}));
    // Drops the last byte after the size word was written, so the word promises one byte more than
    // the message has.
    shortened.pop_back();
    // Type 5 carries commands, 2 client calls, 10 scene reports, 11 requests for a player and 13
    // readiness. Most commands name the sender's own row, so that ownership is in order and the
    // fault in question is the one reported; aRow serves where ownership itself is tested. The ids
    // in the log are decimal: 0x12345678 appears as 305419896.
    const Case cases[] = {
        {"shorter than its header", {0x01, 0x00}, "size word does not match"},
        {"size word disagrees with the length", shortened, "size word does not match"},
        {"unknown layer message type", Msg(20, {}), "unknown message type 20"},
        {"custom type without a handler", Msg(99, {}), "unknown message type 99"},
        {"a second hello", *net::Encode(net::MessageType::Hello, host.session.GetCatalog().Signature()),
         "unknown message type 1"},
        {"call id of six bytes", Msg(5, {0x80, 0x80, 0x80, 0x80, 0x80, 0x01, 0x01}), "unreadable command"},
        {"unknown command id", Msg(5, Cat({Packed(0x12345678), Packed(own)})), "unknown command id 305419896"},
        {"command for an unknown object", Msg(5, Cat({Packed(kCmdRename), Packed(9999), Text("x")})),
         "for unknown object 9999"},
        {"command for an object of another class", Msg(5, Cat({Packed(kCmdSetLevel), Packed(own), Packed(1)})),
         "CmdSetLevel addressed to an object that is not a Settings"},
        {"command on another player's row", Msg(5, Cat({Packed(kCmdRename), Packed(aRow), Text("Evil")})),
         "Command CmdRename from connection"},
        {"arguments missing", Msg(5, Cat({Packed(kCmdRename), Packed(own)})), "unreadable arguments of CmdRename"},
        {"name of 33 bytes", Msg(5, Cat({Packed(kCmdRename), Packed(own), Text(std::string(33, 'n'))})),
         "unreadable arguments of CmdRename"},
        {"bytes left over", Msg(5, Cat({Packed(kCmdRename), Packed(own), Text("ok"), {0x00}})),
         "unreadable arguments of CmdRename"},
        {"a client call sent to the server", Msg(2, Cat({Packed(kRpcCountdown), Packed(own), Packed(3)})),
         "RPC RpcCountdown called on server."},
        {"readiness of another player", Msg(13, Cat({Packed(aRow), {0x01}})), "not its lobby player"},
        {"readiness flag of 2", Msg(13, Cat({Packed(own), {0x02}})), "unreadable or unexpected readiness"},
        {"scene report without a name", Msg(10, {0x00}), "unreadable scene report"},
        {"a player beyond its connection's limit", Msg(11, Packed(5)), "beyond the players a connection may have"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each case, or a line left by an earlier one, such as "unreadable arguments
        // of CmdRename", could satisfy the next.
        logs.lines.clear();
        raw.Send(c.packet);
        Run(3);
        EXPECT_TRUE(logs.HasPart(c.logged));
        EXPECT_FALSE(raw.down) << "the connection survives one bad message";
    }
    // Nothing may have stuck: neither "Evil" on a's row nor "ok", which could be read but had a
    // byte too many behind it.
    for (LobbyRow* r : host.Rows()) {
        EXPECT_EQ(r->name.Get(), "");
        EXPECT_FALSE(r->ReadyToBegin());
    }
    EXPECT_EQ(host.Rows().size(), 3u);
}

TEST_F(HostUnderAttack, APeerThatKeepsSendingGarbageIsClosedAndTheLobbyGoesOn) {
    // Lowered only now, after the join. Eleven messages without a handler then go one past the
    // limit of 10.
    host.session.Settings().garbageLimit = 10;
    for (int i = 0; i < 11; ++i) raw.Send(Msg(99, {}));
    Run(10);
    EXPECT_TRUE(logs.HasPart("keeps sending damaged messages"));
    EXPECT_TRUE(raw.down);
    EXPECT_EQ(host.Rows().size(), 2u) << "its row left with it";
    a.OwnRow()->SendRename("Ann");
    Run(10);
    EXPECT_EQ(a.OwnRow()->name.Get(), "Ann");
}

TEST(Joining, APeerThatNeverSaysHelloIsClosedAfterFiveSeconds) {
    World world;
    Device& host = world.Host();
    RawEnd raw;
    raw.link = world.net.Connect("host");
    // No hello is sent. 240 frames make 4 s, when the link must still be up; 120 more make 6 s,
    // past the limit of five.
    for (int i = 0; i < 60 * 4; ++i) {
        world.Run(1);
        raw.Service(world.clock.now);
    }
    EXPECT_TRUE(raw.up);
    EXPECT_FALSE(raw.down);
    for (int i = 0; i < 60 * 2; ++i) {
        world.Run(1);
        raw.Service(world.clock.now);
    }
    EXPECT_TRUE(raw.down);
    EXPECT_TRUE(host.session.ServerConnections().size() == 1) << "only the host's own client";
}

// A host that sends nonsense to a client.
struct ClientUnderAttack : ::testing::Test {
    World world;
    // Here the hand-driven end is the listening one; its peer becomes the client that connects.
    RawEnd server;
    // Null until SetUp, which opens the fake listener before it starts the client.
    Device* client = nullptr;
    LogCapture logs;
    // Set by the handler for type 48, which must not run when such a message can't be read.
    bool kicked = false;

    void Run(int frames) {
        for (int i = 0; i < frames; ++i) {
            world.Run(1);
            server.Service(world.clock.now);
        }
    }
    void SetUp() override {
        server.link = world.net.Listen("fake", 4);
        net::SessionSettings s = Device::LobbySessionSettings();
        s.garbageLimit = 1000;
        client = &world.Client(s, "fake");
        client->session.OnClientMessage<net::EmptyMessage>(48, [this](const net::EmptyMessage&) { kicked = true; });
        Run(5);
        net::WelcomeMessage w{7, kLobbyScene, 2, 4, 2};
        // The client counts as active once it has the welcome; the spawn that follows is meant for
        // a client in that state.
        server.Send(*net::Encode(net::MessageType::Welcome, w));
        Run(5);
        // The client's row, owned by it, with its initial state.
        net::MessageWriter spawn(net::MessageType::Spawn);
        // Object 40, from source 1 (a template), template 0, owned by the receiver. The cases
        // below vary these: template 9 is unknown, source 0 means a scene object, and source 2
        // does not exist.
        net::SpawnHeader h{40, 1, 0, true};
        h.Serialize(spawn);
        spawn.Raw(Bytes{0x00, 0x00, 0x00, 0x03, 'A', 'n', 'n'});
        spawn.Raw(Bytes{0, 0, 0x80, 0x3F, 0, 0, 0x80, 0x3F, 0, 0, 0x80, 0x3F, 0, 0, 0x80, 0x3F});
        server.Send(*spawn.Finish());
        Run(5);
    }
};

TEST_F(ClientUnderAttack, EachDamagedMessageIsDroppedAndLogged) {
    ASSERT_TRUE(client->session.IsClientActive());
    ASSERT_NE(client->OwnRow(), nullptr);
    // Type 6 is a spawn, 8 a state, 9 a scene change and 48 the kick. Object 40 is the row made in
    // SetUp, so the state cases reach a real object and fail on their contents. 0xABC is logged in
    // decimal, as 2748.
    const Case cases[] = {
        {"spawn from an unknown template", Msg(6, Cat({Packed(50), Packed(1), Packed(9), {0x00}})),
         "spawn from unknown template 9"},
        {"spawn of an object it already has", Msg(6, Cat({Packed(40), Packed(1), Packed(0), {0x00}})),
         "spawn of object 40 it already has"},
        {"spawn of an unknown scene object", Msg(6, Cat({Packed(51), Packed(0), Packed(99), {0x00}})),
         "spawn of unknown scene object 99"},
        {"spawn from another source", Msg(6, Cat({Packed(52), Packed(2), Packed(0), {0x00}})), "unreadable spawn"},
        {"state with a mask beyond the fields", Msg(8, Cat({Packed(40), {0x00, 0x00, 0x00}, Packed(0x04)})),
         "unreadable state of object 40"},
        {"state with a slot beyond every lobby", Msg(8, Cat({Packed(40), Packed(64), {0x00, 0x00, 0x00}})),
         "unreadable state of object 40"},
        {"state of an unknown object", Msg(8, Cat({Packed(777), {0x00}})), "State of unknown object 777"},
        {"a command sent to a client", Msg(5, Cat({Packed(kCmdRename), Packed(40), Text("x")})),
         "Command CmdRename called on client."},
        {"client call with an unknown id", Msg(2, Cat({Packed(0xABC), Packed(40)})), "unknown client call id 2748"},
        {"client call missing its argument", Msg(2, Cat({Packed(kRpcCountdown), Packed(40)})),
         "unreadable arguments of RpcCountdown"},
        {"kick with a body", Msg(48, {0x01}), "unreadable message of type 48"},
        {"scene change without a name", Msg(9, {0x00}), "unreadable scene change"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        logs.lines.clear();
        server.Send(c.packet);
        Run(3);
        EXPECT_TRUE(logs.HasPart(c.logged));
        EXPECT_TRUE(client->session.IsClientActive());
    }
    // The name from the first spawn is still there and no second row has appeared, so neither the
    // repeated spawn nor the damaged states left a trace.
    EXPECT_EQ(client->OwnRow()->name.Get(), "Ann");
    EXPECT_EQ(client->Rows().size(), 1u);
    EXPECT_FALSE(kicked) << "a kick with a body is not a kick";
}

TEST(ClientJoining, ACallBeforeTheWelcomeIsLoggedAsCalledOnServer) {
    World world;
    LogCapture logs;
    RawEnd server;
    server.link = world.net.Listen("fake", 4);
    world.Client(Device::LobbySessionSettings(), "fake");
    // These frames let the client connect and the fake host note its peer number; without it the
    // call below would not be addressed to the client.
    for (int i = 0; i < 5; ++i) {
        world.Run(1);
        server.Service(world.clock.now);
    }
    // No welcome has been sent, so the client is not active yet. The call must then be logged as
    // one made on a server, even though its id is known.
    server.Send(Msg(2, Cat({Packed(kRpcCountdown), Packed(1), Packed(3)})));
    for (int i = 0; i < 5; ++i) {
        world.Run(1);
        server.Service(world.clock.now);
    }
    EXPECT_TRUE(logs.Has("RPC RpcCountdown called on server."));
}

} // namespace
