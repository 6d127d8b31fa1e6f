// docs/protocol.md is what a peer of another make is built from. Its examples
// are read from the document itself: a raw peer that sends the document's
// bytes joins the game's real lobby and hears the document's bytes back, and
// the play screen's objects write what the document shows.
#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <iomanip>
#include <map>
#include <regex>
#include <sstream>
#include "engine/GameLoop.h"
#include "engine/Time.h"
#include "multi/link/MatchRejoin.h"
#include "multi/lobby/RoomBeacon.h"
#include "multi/play/GamePlayer.h"
#include "multi/play/MultiPlayScript.h"
#include "multi/play/PlayerInfo.h"
#include "net/Discovery.h"
#include "net/Message.h"
#include "net/ObjectState.h"
#include "tests/multi/LobbyFixture.h"

namespace kalova::testing {
namespace {

using Bytes = std::vector<uint8_t>;

// Every fenced block "```hex NAME" of the document, as bytes; text after '#' on a line is a comment.
std::map<std::string, Bytes> Examples() {
    // If the document cannot be opened the loop does not run and the map comes back empty, which
    // SetUp turns into a failure.
    std::ifstream in(KALOVA_PROTOCOL_DOC);
    std::map<std::string, Bytes> examples;
    std::string line, name;
    const std::regex open("^```hex ([a-z0-9-]+)\\s*$");
    std::smatch m;
    while (std::getline(in, line)) {
        // The name doubles as the state: empty outside a block, set inside one. Fences of other
        // kinds are passed over because they leave it empty.
        if (name.empty()) {
            // Naming the entry creates it at once, so a block without bytes still counts as
            // present. A second block of the same name adds its bytes to the first.
            if (std::regex_match(line, m, open)) name = m[1], examples[name];
            continue;
        }
        if (line.rfind("```", 0) == 0) {
            name.clear();
            continue;
        }
        // Without a '#', find gives npos and substr keeps the whole line. "0a ff # note" yields
        // the two bytes 10 and 255; a word that does not start as a hex number makes stoul throw.
        std::istringstream words(line.substr(0, line.find('#')));
        std::string word;
        while (words >> word) examples[name].push_back(uint8_t(std::stoul(word, nullptr, 16)));
    }
    return examples;
}

std::string Hex(const Bytes& bytes) {
    std::ostringstream out;
    // The width applies to one output only, so it is set for each byte, and without the int cast a
    // byte would print as a character. Bytes 10 and 255 become "0a ff ".
    for (uint8_t b : bytes) out << std::hex << std::setw(2) << std::setfill('0') << int(b) << ' ';
    return out.str();
}

// A device that knows nothing but bytes: it sends what it is given and keeps every packet it hears.
struct RawPeer {
    std::unique_ptr<net::Transport> link;
    net::PeerId host = 0;
    bool up = false;
    std::vector<Bytes> heard;

    void Service() {
        std::vector<net::TransportEvent> events;
        link->Service(engine::Time::unscaledTime, events);
        for (auto& e : events) {
            // The host's id is known only from this event, so a test has to see up before it
            // sends.
            if (e.kind == net::TransportEventKind::Connected) up = true, host = e.peer;
            if (e.kind == net::TransportEventKind::Received) heard.push_back(std::move(e.data));
        }
    }
    bool Send(const Bytes& packet) { return link->Send(host, packet); }
    // The first packet heard of this message type (and whose payload starts so), removed with those before it.
    std::optional<Bytes> Next(uint16_t type, const Bytes& payloadStart = {}) {
        for (size_t i = 0; i < heard.size(); ++i) {
            const Bytes& p = heard[i];
            // The type is in bytes 2 and 3, low byte first, so 30 00 there reads as 48; the
            // payload starts at byte 4. The size is tested first, which keeps the reads and the
            // comparison inside the packet.
            if (p.size() >= 4 + payloadStart.size() && (p[2] | p[3] << 8) == type &&
                std::equal(payloadStart.begin(), payloadStart.end(), p.begin() + 4)) {
                // Copied before the erase, which destroys the element p refers to. Packets ahead
                // of it go as well, so successive calls follow the order of arrival and one that
                // was skipped cannot be found later.
                Bytes found = heard[i];
                heard.erase(heard.begin(), heard.begin() + long(i) + 1);
                return found;
            }
        }
        return std::nullopt;
    }
};

// Puts a peer that speaks only bytes beside the hosted game. A poller in the game's loop services
// its link, so the tests just let time run and then look through what was heard.
class ProtocolDocument : public LobbyFixture {
protected:
    void SetUp() override {
        LobbyFixture::SetUp();
        examples = Examples();
        ASSERT_FALSE(examples.empty()) << "no examples in " << KALOVA_PROTOCOL_DOC;
        // The link is null until a test connects, hence the check on each call.
        poller_ = engine::GameLoop::AddPoller([this] {
            if (raw.link) raw.Service();
        });
    }
    void TearDown() override {
        // The poller goes first because it uses this fixture and its link; the link goes before
        // the base teardown because it came from the fixture's network.
        engine::GameLoop::RemovePoller(poller_);
        raw.link.reset();
        LobbyFixture::TearDown();
    }
    // An unknown name records a failure but does not stop the test: the lookup adds an empty
    // example, so the returned reference is still valid.
    const Bytes& Example(const std::string& name) {
        EXPECT_TRUE(examples.count(name)) << "the document has no example " << name;
        return examples[name];
    }
    // The assertion leaves only this helper, so the test goes on after a missing packet. Comparing
    // as hex text makes a failure show both byte strings.
    void ExpectExample(const std::string& name, const std::optional<Bytes>& actual) {
        ASSERT_TRUE(actual) << name << ": nothing of its type was heard";
        EXPECT_EQ(Hex(Example(name)), Hex(*actual)) << name;
    }

    std::map<std::string, Bytes> examples;
    RawPeer raw;
    int poller_ = 0;
};

TEST_F(ProtocolDocument, APeerBuiltFromTheDocumentJoinsTheLobbyAndHearsWhatItSays) {
    // The host's token, so that the id it gives its own player is the document's.
    Ok("set-pref-string deviceToken 0123456789abcdef");
    HostGame("Ann");
    net::HelloMessage own = Lobby().Session()->GetCatalog().Signature();
    // The token belongs to a device, not to a build, and the document's hello is compared without
    // one.
    own.token.clear();
    EXPECT_EQ(Hex(Example("hello")), Hex(*net::Encode(net::MessageType::Hello, own))) << "the hello of this build";
    raw.link = network.Connect("lobby");
    Run(0.2);
    ASSERT_TRUE(raw.up);
    ASSERT_TRUE(raw.Send(Example("hello")));
    Run(0.2);
    ExpectExample("welcome", raw.Next(uint16_t(net::MessageType::Welcome)));
    ASSERT_TRUE(raw.Send(Example("scene-ready")));
    Run(0.2);
    // Both calls ask for the same type, so they check the order too: settings first, then the
    // host's row. What Next returns is removed, so the later request for the own row cannot find
    // these again.
    ExpectExample("spawn-match-settings", raw.Next(uint16_t(net::MessageType::Spawn)));
    ExpectExample("spawn-host-row", raw.Next(uint16_t(net::MessageType::Spawn)));
    ASSERT_TRUE(raw.Send(Example("add-player")));
    Run(0.2);
    ExpectExample("spawn-own-row", raw.Next(uint16_t(net::MessageType::Spawn)));
    // Drops the packets heard so far, so the state found below is one that arrived after the
    // command was sent.
    raw.heard.clear();
    ASSERT_TRUE(raw.Send(Example("command-name-changed")));
    Run(0.3);
    // Other rows' deltas may come between; the joining device's own row is object 3.
    const Bytes ownRow{0x03};
    ExpectExample("state-own-row-named", raw.Next(uint16_t(net::MessageType::State), ownRow));
    EXPECT_EQ(Value("text playerRow1/nameInput"), "Bo");
    raw.heard.clear();
    ASSERT_TRUE(raw.Send(Example("ready")));
    Run(0.3);
    ExpectExample("state-own-row-ready", raw.Next(uint16_t(net::MessageType::State), ownRow));
    // The host removes the player: the kick, then the connection closes.
    Ok("tap playerRow1/removePlayerButton");
    Run(0.3);
    // Read from the packets already kept, so it does not matter that the link has closed by now.
    ExpectExample("kick", raw.Next(48));
}

TEST_F(ProtocolDocument, APeerOfAnotherBuildOrProtocolIsRefusedAsTheDocumentSays) {
    HostGame("Ann");
    for (const char* hello : {"hello-other-protocol", "hello-other-build"}) {
        SCOPED_TRACE(hello);
        // Each hello starts afresh: the old packets are dropped, and assigning the new link
        // destroys the one before it.
        raw.heard.clear();
        raw.link = network.Connect("lobby");
        Run(0.2);
        ASSERT_TRUE(raw.Send(Example(hello)));
        Run(0.2);
        // Skips the six characters of "hello-", so "hello-other-build" is answered by the example
        // "refuse-other-build".
        ExpectExample(std::string("refuse-") + (hello + 6), raw.Next(uint16_t(net::MessageType::Refuse)));
    }
}

// Encodes objects and messages directly, with no peer involved. An example missing from the
// document reads as empty bytes and fails its comparison.
TEST(ProtocolExamples, ThePlayObjectAndTheMatchWriteWhatTheDocumentShows) {
    std::map<std::string, Bytes> examples = Examples();
    GamePlayer player;
    PlayerInfo info;
    net::NetObject object;
    object.Add(player);
    object.Add(info);
    // On a server, so that a change marks its field for the next delta.
    net::Session server;
    // Started without a transport: only the server's role is needed, as nobody connects.
    server.StartServer(nullptr);
    server.AddSceneObject(1, object);
    info.playerId.Set("id-7");
    info.playerName.Set("Bo");
    info.playerColor.Set(net::Color{0, 1, 0, 1});
    bool changed = false;
    net::Writer initial;
    ASSERT_TRUE(net::ObjectState::Write(object, initial, true, changed));
    EXPECT_EQ(Hex(examples["game-player-initial-state"]), Hex(initial.Bytes()));
    // Clears the marks left by the three changes above, so the score is the only changed field
    // when the delta is written.
    player.ClearDirty();
    info.ClearDirty();
    info.playerScore.Set(2);
    net::Writer delta;
    ASSERT_TRUE(net::ObjectState::Write(object, delta, false, changed));
    EXPECT_EQ(Hex(examples["game-player-score-delta"]), Hex(delta.Bytes()));

    net::MessageWriter command(net::MessageType::Command);
    net::CallHeader option{GamePlayer::kCmdAnswerOption, 9};
    // The writer appends, so the header has to go in before the arguments, and those in the order
    // of the call. The 9 is just an example object; nothing is sent to it.
    option.Serialize(command);
    ASSERT_TRUE(net::WriteArgs(command, int32_t(3), int32_t(2)));
    EXPECT_EQ(Hex(examples["command-answer-option"]), Hex(*command.Finish()));

    net::MessageWriter typed(net::MessageType::Command);
    net::CallHeader digits{GamePlayer::kCmdAnswerTyped, 9};
    digits.Serialize(typed);
    // The digits travel as text, which keeps the leading zero of "042" that a number would lose.
    ASSERT_TRUE(net::WriteArgs(typed, int32_t(4), net::Name{"042"}));
    EXPECT_EQ(Hex(examples["command-answer-typed"]), Hex(*typed.Finish()));

    net::MessageWriter closed(net::MessageType::ClientCall);
    net::CallHeader close{MultiPlayScript::kRpcQuestionClosed, 4};
    close.Serialize(closed);
    // The argument types are spelled out because they choose how each value is written: the text
    // is a std::string here, but a net::Name in the typed command above.
    ASSERT_TRUE(net::WriteArgs(closed, int32_t(4), std::string("042"), int32_t(-1)));
    EXPECT_EQ(Hex(examples["client-call-question-closed"]), Hex(*closed.Finish()));

    net::MessageWriter call(net::MessageType::ClientCall);
    net::CallHeader over{MultiPlayScript::kRpcSetGameOver, 4};
    over.Serialize(call);
    ASSERT_TRUE(net::WriteArgs(call, std::string("id-7"), std::string("Bo"), int32_t(3), int32_t(-1)));
    EXPECT_EQ(Hex(examples["client-call-set-game-over"]), Hex(*call.Finish()));

    net::DiscoverySettings discovery;
    RoomBeacon room{"Ann", 7777, 1, 6, false};
    // Two layers: the room encodes itself, then the beacon wraps it using the default discovery
    // settings, so a change to those defaults can change the example too.
    EXPECT_EQ(Hex(examples["beacon"]), Hex(net::EncodeBeacon(discovery, room.Encode())));

    net::MessageWriter away(MatchRejoin::MsgPlayerAway);
    PlayerAwayMessage ann{"Ann", true};
    // These last two messages are no calls on an object, so they write themselves straight after
    // the type, without a call header.
    ASSERT_TRUE(ann.Serialize(away));
    EXPECT_EQ(Hex(examples["away"]), Hex(*away.Finish()));
    net::MessageWriter settings(MatchRejoin::MsgMatchSettings);
    MatchSettingsMessage match{0, 2, 5};
    ASSERT_TRUE(match.Serialize(settings));
    EXPECT_EQ(Hex(examples["settings"]), Hex(*settings.Finish()));
}

} // namespace
} // namespace kalova::testing
