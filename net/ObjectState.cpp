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
            changed = true;
        }
        const auto& table = part->Class().Fields();
        uint32_t mask = initial ? 0 : part->DirtyMask();
        bool written = false;
        for (size_t i = 0; i < table.size(); ++i) {
            if (!initial && !(mask & (1u << i))) continue;
            if (!initial && !written) {
                w.PackedUInt(mask);
                written = true;
            }
            if (!table[i].access(*part).Write(w, table[i].text)) return false;
        }
        if (!initial && !written) w.PackedUInt(0);
        changed = changed || written;
    }
    if (initial) changed = true;
    return w.Ok();
}

bool ObjectState::Parse(const NetObject& object, Reader& r, bool initial, Pending& out) {
    out.clear();
    out.reserve(object.Parts().size());
    for (NetBehaviour* part : object.Parts()) {
        PartValues values;
        if (part->AsLobbyPlayer()) {
            values.lobby = true;
            if (!r.UInt(values.slot) || values.slot >= kMaxLobbySlots || !r.Bool(values.ready)) return false;
        }
        const auto& table = part->Class().Fields();
        uint32_t mask = 0xFFFFFFFFu;
        if (!initial) {
            if (!r.UInt(mask)) return false;
            if (table.size() < 32 && (mask >> table.size()) != 0) return false;  // bits beyond the fields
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
        if (v.lobby) part.AsLobbyPlayer()->ApplyLobbyState(v.slot, v.ready, initial);
        const auto& table = part.Class().Fields();
        for (const auto& [index, value] : v.fields) {
            const FieldEntry& entry = table[static_cast<size_t>(index)];
            if (!initial && entry.hook) entry.hook(part, value);
            else entry.access(part).Store(value);
        }
    }
}

} // namespace net
