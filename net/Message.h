#pragma once
// Framing of one message, `[u16 size][u16 type][payload]`, and the types of
// the messages the layer itself speaks. One message travels in one packet;
// the size word counts the payload bytes and must match the packet exactly.
//
// Types 2 (client call) and 5 (command) carry the game's remote calls; types
// from kFirstCustomMessageType up are the game's own messages (the kick, 48).
#include "net/Wire.h"

#include <optional>

namespace net {

enum class MessageType : uint16_t {
    Hello = 1,         // client -> server: protocol version and build signature
    ClientCall = 2,    // server -> clients: [call id][network id][arguments]
    Welcome = 3,       // server -> client: accepted; connection id, scene, lobby limits
    Refuse = 4,        // server -> client: not accepted, with the reason
    Command = 5,       // client -> server: [call id][network id][arguments]
    Spawn = 6,         // server -> client: an object appears, with its initial state
    Destroy = 7,       // server -> client: an object is gone
    State = 8,         // server -> client: the deltas of one object's parts
    SceneChange = 9,   // server -> client: load this scene
    SceneReady = 10,   // client -> server: this scene has loaded here
    AddPlayer = 11,    // client -> server: one more lobby player on this connection
    RemovePlayer = 12, // client -> server: remove one of this connection's lobby players
    Ready = 13,        // client -> server: a lobby player is (not) ready to begin
    Owner = 14,        // server -> client: this device gained or lost control of an object
};

inline constexpr uint16_t kFirstCustomMessageType = 32;
inline constexpr size_t kMaxPacketSize = 64 * 1024;
inline constexpr size_t kHeaderSize = 4;
inline constexpr size_t kMaxPayloadSize = kMaxPacketSize - kHeaderSize;
// 2: the hello carries the device's token, so a dropped device can pick up its players.
// 3: a part without fields writes no mask in a delta.
// 4: the host alone decides what its peers' calls are worth; older builds would not follow, so they are
//    refused by number, told which side to update, rather than by their class lists.
inline constexpr uint32_t kProtocolVersion = 4;

// Builds one message: the header is written with a size word of 0, which
// Finish() completes once the payload is known.
class MessageWriter : public Writer {
public:
    explicit MessageWriter(uint16_t type) {
        FixedU16(0);
        FixedU16(type);
    }
    explicit MessageWriter(MessageType type) : MessageWriter(static_cast<uint16_t>(type)) {}
    // The finished packet; nothing when a write failed or the payload is too large.
    std::optional<std::vector<uint8_t>> Finish();
};

struct Frame {
    uint16_t type = 0;
    std::span<const uint8_t> payload;
};

// The message in a packet; nothing when the packet is shorter than its
// header or its size word disagrees with its length.
std::optional<Frame> ParseFrame(std::span<const uint8_t> packet);

// Writes a whole message from its Serialize function.
template <class M>
std::optional<std::vector<uint8_t>> Encode(MessageType type, M message) {
    MessageWriter w(type);
    if (!message.Serialize(w)) return std::nullopt;
    return w.Finish();
}

// Reads a message that must fill its payload exactly.
template <class M>
[[nodiscard]] bool Decode(std::span<const uint8_t> payload, M& message) {
    Reader r(payload);
    return message.Serialize(r) && r.AtEnd();
}

// A list of at most maxCount entries; the count is checked before anything is made.
template <class S, class V>
bool SerializeList(S& s, std::vector<V>& list, uint32_t maxCount) {
    uint32_t count = static_cast<uint32_t>(list.size());
    if (!s.UInt(count) || count > maxCount) return false;
    if constexpr (S::kReading) list.resize(count);
    for (auto& entry : list)
        if (!entry.Serialize(s)) return false;
    return true;
}

// A message without fields (the kick).
struct EmptyMessage {
    template <class S>
    bool Serialize(S&) {
        return true;
    }
};

// ---------------------------------------------------------------- the layer's messages

inline constexpr uint32_t kMaxSignatureEntries = 64;

// One networked class or template in the build check: its name and a
// fingerprint of everything in it that shapes the wire.
struct SignatureEntry {
    std::string name;
    uint32_t fingerprint = 0;
    friend bool operator==(const SignatureEntry&, const SignatureEntry&) = default;
    template <class S>
    bool Serialize(S& s) {
        return s.String(name, TextKind::Name) && s.UInt(fingerprint);
    }
};

struct HelloMessage {
    uint32_t protocol = kProtocolVersion;
    std::vector<SignatureEntry> classes;
    std::vector<SignatureEntry> templates;
    std::string token; // who the device is across connections; empty for none
    template <class S>
    bool Serialize(S& s) {
        // The version comes first: a server reads it alone to refuse another protocol by its number.
        return s.UInt(protocol) && SerializeList(s, classes, kMaxSignatureEntries) &&
               SerializeList(s, templates, kMaxSignatureEntries) && s.String(token, TextKind::Name);
    }
};

struct WelcomeMessage {
    uint32_t connection = 0;
    std::string scene;
    uint32_t minPlayers = 0, maxPlayers = 0, maxPlayersPerConnection = 0;
    template <class S>
    bool Serialize(S& s) {
        return s.UInt(connection) && s.String(scene, TextKind::Text) && s.UInt(minPlayers) && s.UInt(maxPlayers) &&
               s.UInt(maxPlayersPerConnection);
    }
};

// Why a server turned a connection away; the game can show a text of its own per reason.
enum class RefuseReason : uint32_t {
    OtherProtocol = 1, // the peers speak different versions of the layer's protocol
    OtherBuild = 2,    // the networked classes, calls or templates differ
    Full = 3,          // every lobby slot is taken
    MatchStarted = 4,  // the lobby has moved on to its play scene
    BadHello = 5,      // the first message was not a readable hello
};
inline constexpr uint32_t kLastRefuseReason = 5;

// What a host tells a device of another protocol version: both numbers, and which of the two to update.
std::string OtherProtocolText(uint32_t deviceProtocol);

struct RefuseMessage {
    uint32_t reason = 0;
    std::string text;
    template <class S>
    bool Serialize(S& s) {
        return s.UInt(reason) && reason >= 1 && reason <= kLastRefuseReason && s.String(text, TextKind::Text);
    }
};

enum class SpawnSource : uint32_t { Scene = 0, Template = 1 };

// Followed by the initial state of every part of the object.
struct SpawnHeader {
    uint32_t netId = 0;
    uint32_t source = 0;   // a SpawnSource
    uint32_t sourceId = 0; // the scene id, or the index of the template
    bool owned = false;    // the receiving device controls the object
    template <class S>
    bool Serialize(S& s) {
        return s.UInt(netId) && netId != 0 && s.UInt(source) && source <= 1 && s.UInt(sourceId) && s.Bool(owned);
    }
};

// A network id alone (Destroy, RemovePlayer), or the head of a State message.
struct ObjectMessage {
    uint32_t netId = 0;
    template <class S>
    bool Serialize(S& s) {
        return s.UInt(netId) && netId != 0;
    }
};

struct SceneMessage {
    std::string scene;
    template <class S>
    bool Serialize(S& s) {
        return s.String(scene, TextKind::Text) && !scene.empty();
    }
};

struct AddPlayerMessage {
    uint32_t controller = 0;
    template <class S>
    bool Serialize(S& s) {
        return s.UInt(controller);
    }
};

// Ready (a lobby player's readiness request) and Owner (control gained or lost).
struct FlagMessage {
    uint32_t netId = 0;
    bool flag = false;
    template <class S>
    bool Serialize(S& s) {
        return s.UInt(netId) && netId != 0 && s.Bool(flag);
    }
};

// Followed by the call's arguments.
struct CallHeader {
    uint32_t callId = 0;
    uint32_t netId = 0;
    template <class S>
    bool Serialize(S& s) {
        return s.UInt(callId) && s.UInt(netId);
    }
};

} // namespace net
