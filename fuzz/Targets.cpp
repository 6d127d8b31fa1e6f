/*
 * Drives the network layer with arbitrary bytes, one input per call. Two of the targets feed
 * decoders directly and check that an accepted message or state can be written and read back. The
 * other two build a test world, bring a hand-driven end through a proper handshake, and then send
 * it the input cut into packets. A broken rule goes through Check, which aborts the process so
 * that the fuzzer sees a crash.
 */
#include "Targets.h"

#include "../tests/net/TestWorld.h"
#include "engine/Log.h"
#include "net/Discovery.h"
#include "net/Message.h"
#include "net/ObjectState.h"

#include <cstdlib>
#include <span>

namespace netfuzz {
namespace {

using Bytes = std::vector<uint8_t>;

// Inputs are cut into packets: [kind][length][bytes]. A kind below 0xF0 is a
// message of that type around the bytes; 0xF0 and up sends the bytes as they are.
std::vector<Bytes> Packets(const uint8_t* data, size_t size) {
    std::vector<Bytes> packets;
    size_t i = 0;
    // A header needs two bytes, so a lone last byte is dropped; the cap of 64 packets bounds the
    // work one input can cause.
    while (i + 2 <= size && packets.size() < 64) {
        uint8_t kind = data[i], length = data[i + 1];
        i += 2;
        // A length beyond the input is cut to what is left: F0 03 01 02 asks for three bytes and
        // gives the raw packet 01 02.
        size_t n = std::min<size_t>(length, size - i);
        Bytes body(data + i, data + i + n);
        i += n;
        if (kind >= 0xF0) {
            packets.push_back(std::move(body));
        } else {
            net::MessageWriter w(kind);
            w.Raw(body);
            packets.push_back(*w.Finish());
        }
    }
    return packets;
}

void Check(bool ok, const char* what) {
    if (!ok) {
        engine::Log::Write(std::string("fuzz invariant broken: ") + what);
        std::abort();
    }
}

// Declared first in each target that uses it, hence destroyed last: whatever the world logs while
// being torn down is swallowed too.
struct QuietLog {
    QuietLog() {
        engine::Log::SetSink([](const std::string&) {});
    }
    ~QuietLog() { engine::Log::SetSink(nullptr); }
};

// One end of a link worked by hand, with no session behind it. Send addresses the peer noted by
// Service, so a Connected event must have been serviced before the first Send.
struct RawEnd {
    std::unique_ptr<net::Transport> link;
    net::PeerId peer = 0;
    void Service(double now) {
        std::vector<net::TransportEvent> events;
        link->Service(now, events);
        for (auto& e : events)
            if (e.kind == net::TransportEventKind::Connected) peer = e.peer;
    }
    bool Send(const Bytes& b) { return link->Send(peer, b); }
};

template <class M>
void DecodeAndRepeat(std::span<const uint8_t> payload) {
    M m;
    if (!net::Decode(payload, m)) return;
    // Hello is just a wrapper for every M: the frame's payload is decoded as M below and its type
    // is not looked at. The second decode must succeed, but the two values are not compared.
    auto again = net::Encode(net::MessageType::Hello, m);
    Check(again.has_value(), "a message that was read can be written");
    M back;
    auto frame = net::ParseFrame(*again);
    Check(frame && net::Decode(frame->payload, back), "a written message reads back");
}

} // namespace

void Wire(const uint8_t* data, size_t size) {
    if (size == 0) return;
    std::span<const uint8_t> rest(data + 1, size - 1);
    // The first byte picks the reader and the rest is its input: 10 % 9 = 1 reads a HelloMessage.
    switch (data[0] % 9) {
    case 0: {
        net::Reader r(rest);
        uint32_t u;
        std::string s;
        bool b;
        net::Color c;
        // The primitive readers take turns on one shared Reader, so each starts where the last one
        // stopped.
        for (int step = 0; !r.AtEnd() && step < 64; ++step) {
            size_t before = r.Remaining();
            bool ok = false;
            switch (step % 5) {
            case 0: ok = r.UInt(u); break;
            case 1:
                ok = r.String(s, net::TextKind::Name);
                Check(!ok || s.size() <= net::kNameLimit, "name limit");
                break;
            case 2:
                ok = r.String(s, net::TextKind::Text);
                Check(!ok || s.size() <= net::kTextLimit, "text limit");
                break;
            case 3: ok = r.Bool(b); break;
            case 4: ok = r.Colour(c); break;
            }
            Check(r.Remaining() <= before, "a reader never moves back");
            // Outside the inner switch, so this leaves the loop: nothing more is read after a
            // failed read.
            if (!ok) break;
        }
        break;
    }
    case 1: DecodeAndRepeat<net::HelloMessage>(rest); break;
    case 2: DecodeAndRepeat<net::WelcomeMessage>(rest); break;
    case 3: DecodeAndRepeat<net::RefuseMessage>(rest); break;
    case 4: DecodeAndRepeat<net::SpawnHeader>(rest); break;
    case 5: DecodeAndRepeat<net::FlagMessage>(rest); break;
    case 6: DecodeAndRepeat<net::SceneMessage>(rest); break;
    case 7: (void)net::ParseFrame(rest); break;
    case 8: (void)net::DecodeBeacon(net::DiscoverySettings{}, rest); break;
    }
}

void State(const uint8_t* data, size_t size) {
    if (size == 0) return;
    QuietLog quiet;
    nettest::BoardThing board;
    nettest::RowThing row;
    nettest::PawnThing pawn;
    net::NetObject* objects[] = {&board.object, &row.object, &pawn.object};
    // One byte carries both choices: 0x81 is 129, 129 % 3 = 0, so the board with initial state;
    // 0x02 is the pawn with a delta.
    net::NetObject& target = *objects[data[0] % 3];
    bool initial = (data[0] & 0x80) != 0;
    net::Reader r(std::span<const uint8_t>(data + 1, size - 1));
    net::ObjectState::Pending values;
    if (!net::ObjectState::Parse(net::ObjectState::ClassesOf(target), r, initial, values)) return;
    net::ObjectState::Apply(target, values, initial);
    // Whatever was accepted can be sent on and read again.
    net::Writer w;
    bool changed = false;
    // Written and parsed back as initial state even when the input was a delta, so the values the
    // delta left alone are covered as well.
    Check(net::ObjectState::Write(target, w, true, changed), "accepted state can be written");
    net::Reader again(w.Bytes());
    Check(net::ObjectState::Parse(net::ObjectState::ClassesOf(target), again, true, values),
          "written state reads back");
}

void Server(const uint8_t* data, size_t size) {
    QuietLog quiet;
    nettest::World world;
    nettest::Device& host = world.Host();
    nettest::Device& a = world.Client();
    RawEnd raw;
    raw.link = world.net.Connect("host");
    // The world steps first, then the raw end is serviced at the clock that step left.
    auto run = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            world.Run(1);
            raw.Service(world.clock.now);
        }
    };
    // Gives the raw end a frame to learn its peer id, which the handshake below is sent to.
    run(1);
    raw.Send(*net::Encode(net::MessageType::Hello, host.session.GetCatalog().Signature()));
    raw.Send(*net::Encode(net::MessageType::SceneReady, net::SceneMessage{nettest::kLobbyScene}));
    raw.Send(*net::Encode(net::MessageType::AddPlayer, net::AddPlayerMessage{0}));
    run(3);
    // Without this check a broken handshake would go unnoticed, and the input would exercise a
    // peer that never joined.
    Check(host.Rows().size() == 3, "the fuzzing peer joined the lobby before its input");
    // With an odd first byte a frame passes after each packet, so timers run between them.
    std::vector<Bytes> packets = Packets(data, size);
    for (size_t i = 0; i < packets.size(); ++i) {
        raw.Send(packets[i]);
        // Reading data[0] is fine here, since a packet exists only when the input had two bytes or
        // more. That byte is also the first packet's kind. When it is even, all packets are sent
        // before the next frame.
        if (data[0] & 1) run(1);
    }
    run(3);
    Check(a.session.IsClientActive(), "an honest client stays connected");
}

void Client(const uint8_t* data, size_t size) {
    QuietLog quiet;
    nettest::World world;
    RawEnd server;
    server.link = world.net.Listen("fake", 4);
    nettest::Device& client = world.Client(nettest::Device::LobbySessionSettings(), "fake");
    // Lets the input stop the client from inside its own message handler: kind 48 is below 0xF0,
    // so Packets can build that message.
    client.session.OnClientMessage<net::EmptyMessage>(48,
                                                      [&](const net::EmptyMessage&) { client.session.StopClient(); });
    auto run = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            world.Run(1);
            server.Service(world.clock.now);
        }
    };
    run(1);
    // The Welcome gets a frame of its own before the spawn that gives the client its row.
    server.Send(*net::Encode(net::MessageType::Welcome, net::WelcomeMessage{7, nettest::kLobbyScene, 2, 4, 2}));
    run(1);
    net::MessageWriter spawn(net::MessageType::Spawn);
    net::SpawnHeader h{40, 1, 0, true};
    h.Serialize(spawn);
    spawn.Raw(Bytes{0, 0, 0, 0, 0, 0, 0x80, 0x3F, 0, 0, 0x80, 0x3F, 0, 0, 0x80, 0x3F, 0, 0, 0x80, 0x3F});
    server.Send(*spawn.Finish());
    run(2);
    Check(client.OwnRow() != nullptr, "the client joined before its input");
    // Nothing is checked about the client afterwards, because the input may rightly have ended its
    // session.
    for (const Bytes& p : Packets(data, size)) {
        server.Send(p);
        if (size > 0 && (data[0] & 1)) run(1);
    }
    run(3);
}

} // namespace netfuzz
