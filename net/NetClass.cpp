/*
 * Looks up, fingerprints and reads by the tables that describe networked classes. The fingerprint
 * walks name, fields and calls in table order, so two tables agree only if their entries also
 * stand in the same order. A mistake in a table ends in DeclarationError, while unreadable input
 * merely returns false.
 */
#include "net/NetClass.h"

#include "engine/Log.h"
#include "net/NetBehaviour.h"

#include <cstdlib>

namespace net {
namespace {

// FNV-1a, enough to tell two declarations apart.
struct Hasher {
    uint32_t h = 2166136261u;
    void Bytes(std::string_view s) {
        for (unsigned char c : s) {
            h ^= c;
            h *= 16777619u;
        }
        Byte(0xFF); // keeps "ab"+"c" apart from "a"+"bc"
    }
    void Byte(uint8_t b) {
        h ^= b;
        h *= 16777619u;
    }
    // Feeds the low byte first, whatever the machine's own byte order: 0x01020304 goes in as 04,
    // 03, 02, 01.
    void Word(uint32_t w) {
        for (int i = 0; i < 4; ++i) Byte(static_cast<uint8_t>(w >> (8 * i)));
    }
};

} // namespace

const CallEntry* NetClass::FindCall(uint32_t id) const {
    for (const CallEntry& c : calls_)
        if (c.id == id) return &c;
    return nullptr;
}

// Hooks and accessors are left out, since they do not affect the wire.
uint32_t NetClass::Fingerprint() const {
    Hasher h;
    h.Bytes(name_);
    for (const FieldEntry& f : fields_) {
        h.Bytes(f.name);
        h.Byte(static_cast<uint8_t>(f.kind));
        h.Byte(static_cast<uint8_t>(f.text));
    }
    for (const CallEntry& c : calls_) {
        h.Word(c.id);
        h.Bytes(c.name);
        h.Byte(static_cast<uint8_t>(c.kind));
        h.Byte(static_cast<uint8_t>(c.rule));
        h.Bytes(c.signature);
    }
    return h.h;
}

// Compares addresses, not names, so Class() must return the same table object for every part of a
// class.
bool NetClass::Describes(const NetBehaviour& part) const { return &part.Class() == this; }

// out is assigned only after a successful read, so on failure it keeps its old value. A kind
// outside the enum also ends in false.
bool ReadFieldValue(Reader& r, FieldKind kind, TextKind text, FieldValue& out) {
    switch (kind) {
    case FieldKind::Int: {
        int32_t v = 0;
        if (!r.Int(v)) return false;
        out = v;
        return true;
    }
    case FieldKind::Bool: {
        bool v = false;
        if (!r.Bool(v)) return false;
        out = v;
        return true;
    }
    case FieldKind::Colour: {
        Color v;
        if (!r.Colour(v)) return false;
        out = v;
        return true;
    }
    case FieldKind::String: {
        std::string v;
        if (!r.String(v, text)) return false;
        out = std::move(v);
        return true;
    }
    case FieldKind::Ref: {
        ObjectRef v;
        if (!r.Ref(v)) return false;
        out = v;
        return true;
    }
    }
    return false;
}

void DeclarationError(const std::string& what) {
    // A programming mistake that stops the program is always printed, --verbose or not.
    engine::Log::Problem("networking declaration error: " + what);
    std::abort();
}

} // namespace net
