#pragma once
// The state of a networked object on the wire: each part in order, written
// in full when the object is first sent and as a delta afterwards.
//
// A part's delta is its dirty mask, written once before the first changed
// field, then each changed field in table order; a part with nothing changed
// writes the mask 0 alone, and a part without fields writes nothing at all.
// A lobby player's part first writes the lobby's own
// state of the player (slot, readiness and which of its connection's
// players it is), in full every time, and so always
// counts as changed.
//
// Reading is done in two steps: Parse checks the whole message and keeps the
// values, and only a message that parsed to its last byte is applied, so a
// damaged message changes nothing and calls no hook.
#include "net/Field.h"
#include "net/Wire.h"

#include <vector>

namespace net {

class NetObject;
class NetClass;

inline constexpr uint32_t kMaxLobbySlots = 64;

class ObjectState {
public:
    struct PartValues {
        std::vector<std::pair<int, FieldValue>> fields;
        bool lobby = false;
        uint32_t slot = 0;
        bool ready = false;
        uint32_t controller = 0;
    };
    using Pending = std::vector<PartValues>;

    // False when a value may not travel. `changed` tells whether a delta holds any change.
    static bool Write(const NetObject& object, Writer& w, bool initial, bool& changed);
    // Parses the state of an object made of parts of these classes, in order.
    static bool Parse(const std::vector<const NetClass*>& classes, Reader& r, bool initial, Pending& out);
    static std::vector<const NetClass*> ClassesOf(const NetObject& object);
    // Initial state is stored as it is; a delta passes hooked fields to their hooks.
    static void Apply(NetObject& object, const Pending& values, bool initial);
};

} // namespace net
