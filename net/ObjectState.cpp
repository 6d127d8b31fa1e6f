/*
 * Turns the parts of a networked object into bytes and back. Write and Parse must walk parts and
 * fields in the same order, since no part or field index goes on the wire. A reader passes the
 * list from ClassesOf to Parse, then gives the result to Apply for an object with the same parts
 * in that order.
 */
#include "net/ObjectState.h"

#include "net/LobbyPlayerBase.h"
#include "net/NetBehaviour.h"
#include "net/NetObject.h"

namespace net {

bool ObjectState::Write(const NetObject& object, Writer& w, bool initial, bool& changed) {
    changed = false;
    for (NetBehaviour* part : object.Parts()) {
        if (LobbyPlayerBase* lobby = part->AsLobbyPlayer()) {
            w.PackedUInt(lobby->Slot());
            w.Byte(lobby->ReadyToBegin() ? 1 : 0);
            w.PackedUInt(lobby->Controller());
            changed = true;
        }
        const auto& table = part->Class().Fields();
        // A part without fields adds nothing to a delta, not even a mask.
        if (table.empty()) continue;
        // Write leaves the dirty mask as it is, so a second call would send the same changes
        // again.
        uint32_t mask = initial ? 0 : part->DirtyMask();
        bool written = false;
        for (size_t i = 0; i < table.size(); ++i) {
            if (!initial && !(mask & (1u << i))) continue;
            if (!initial && !written) {
                w.PackedUInt(mask);
                written = true;
            }
            // Bytes already written stay in the writer, so on false its content is incomplete.
            if (!table[i].access(*part).Write(w, table[i].text)) return false;
        }
        // Parse expects a mask for every part with fields; without this zero it would take the
        // next part's bytes for one.
        if (!initial && !written) w.PackedUInt(0);
        changed = changed || written;
    }
    if (initial) changed = true;
    return w.Ok();
}

std::vector<const NetClass*> ObjectState::ClassesOf(const NetObject& object) {
    std::vector<const NetClass*> classes;
    for (NetBehaviour* part : object.Parts()) classes.push_back(&part->Class());
    return classes;
}

bool ObjectState::Parse(const std::vector<const NetClass*>& classes, Reader& r, bool initial, Pending& out) {
    out.clear();
    out.reserve(classes.size());
    for (const NetClass* cls : classes) {
        PartValues values;
        if (cls->IsLobbyPlayer()) {
            values.lobby = true;
            if (!r.UInt(values.slot) || values.slot >= kMaxLobbySlots || !r.Bool(values.ready) ||
                !r.UInt(values.controller) || values.controller >= kMaxLobbySlots)
                return false;
        }
        const auto& table = cls->Fields();
        // An initial state carries no mask, so all bits set makes the loop read every field.
        uint32_t mask = 0xFFFFFFFFu;
        if (!initial && !table.empty()) {
            if (!r.UInt(mask)) return false;
            // Shifting by 32 would be undefined, hence the size test. With 3 fields, mask 8 leaves
            // 1 after the shift and is refused.
            if (table.size() < 32 && (mask >> table.size()) != 0) return false; // bits beyond the fields
        }
        for (size_t i = 0; i < table.size(); ++i) {
            if (!(mask & (1u << i))) continue;
            FieldValue value;
            if (!ReadFieldValue(r, table[i].kind, table[i].text, value)) return false;
            values.fields.emplace_back(static_cast<int>(i), std::move(value));
        }
        out.push_back(std::move(values));
    }
    return r.AtEnd();
}

void ObjectState::Apply(NetObject& object, const Pending& values, bool initial) {
    const auto& parts = object.Parts();
    for (size_t p = 0; p < parts.size() && p < values.size(); ++p) {
        NetBehaviour& part = *parts[p];
        const PartValues& v = values[p];
        // Needs the object's parts to match the classes given to Parse, or AsLobbyPlayer may be
        // null here.
        if (v.lobby) detail::ApplyLobbyState(*part.AsLobbyPlayer(), v.slot, v.ready, v.controller, initial);
        const auto& table = part.Class().Fields();
        for (const auto& [index, value] : v.fields) {
            const FieldEntry& entry = table[static_cast<size_t>(index)];
            // The hook runs in place of Store, so this code does not store the field itself.
            if (!initial && entry.hook)
                entry.hook(part, value);
            else
                entry.access(part).Store(value);
        }
    }
}

} // namespace net
