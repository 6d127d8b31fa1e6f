/*
 * Ties each replicated field to its part and each part to its object, and checks a remote call
 * before handing it to the session. Fields register with their part as they are constructed; when
 * the part joins an object, Bind matches them with the class table and numbers them, and that
 * number later picks the dirty bit and the hook. Questions about the device's role go from field
 * to part to object to session, and a missing link answers no. Parts and objects hold plain
 * pointers to each other, so both destructors undo the link.
 */
#include "net/NetBehaviour.h"

#include "engine/Log.h"
#include "net/NetObject.h"
#include "net/Session.h"

#include <algorithm>

namespace net {

// ---------------------------------------------------------------- FieldBase

FieldBase::FieldBase(NetBehaviour* owner)
    : owner_(owner), offset_(reinterpret_cast<char*>(this) - reinterpret_cast<char*>(owner)) {
    owner_->RegisterField(this);
}

// Used when a part is copied. The new field lies as far from its part as the original did, so with
// an offset of 48 its owner starts 48 bytes before it. The part's base must already be
// constructed, because the field registers with it here.
FieldBase::FieldBase(const FieldBase& other, int)
    : owner_(reinterpret_cast<NetBehaviour*>(reinterpret_cast<char*>(this) - other.offset_)), offset_(other.offset_) {
    owner_->RegisterField(this);
}

bool FieldBase::ServerCopy() const { return owner_->ServerCopy(); }

namespace {
int refusedWrites = 0;
}

// Also false while the part has no object or session, so this is not simply the opposite of
// ServerCopy.
bool FieldBase::ClientCopy() const {
    const NetObject* object = owner_->Object();
    return object && object->GetSession() && !object->GetSession()->IsServer();
}

void FieldBase::RefuseClientWrite() const {
    ++refusedWrites;
    engine::Log::Write("Refused a write to " + owner_->Class().Name() + "." +
                       owner_->Class().Fields()[size_t(index_)].name +
                       " on a client: only the host writes replicated values");
}

int FieldBase::RefusedWrites() { return refusedWrites; }
bool FieldBase::HostHookDue() const { return owner_->HostHookDue() && owner_->Class().Fields()[index_].hook; }
void FieldBase::RunHostHook(const FieldValue& value) { owner_->RunHostHook(index_, value); }
// index_ is the table position set by Bind: the third listed field has index 2 and sets the bit
// with value 4.
void FieldBase::MarkDirty() { owner_->dirty_ |= 1u << index_; }

// ---------------------------------------------------------------- NetBehaviour

NetBehaviour::~NetBehaviour() {
    if (object_) object_->Remove(*this);
}

uint32_t NetBehaviour::NetId() const { return object_ ? object_->NetId() : 0; }

bool NetBehaviour::IsServer() const { return ServerCopy(); }

bool NetBehaviour::IsClient() const {
    return object_ && object_->GetSession() && object_->GetSession()->IsClientActive();
}

bool NetBehaviour::HasAuthority() const { return object_ && object_->HasAuthority(); }

bool NetBehaviour::ServerCopy() const { return object_ && object_->GetSession() && object_->GetSession()->IsServer(); }

// The guard covers the whole part: while one hook runs, writes to its other hooked fields are not
// due for a hook either, so hooks cannot set each other off without end.
bool NetBehaviour::HostHookDue() const {
    return ServerCopy() && object_->GetSession()->IsClientActive() && !hookGuard_;
}

void NetBehaviour::RunHostHook(int index, const FieldValue& value) {
    const FieldEntry& entry = Class().Fields()[static_cast<size_t>(index)];
    if (!entry.hook) return;
    hookGuard_ = true;
    entry.hook(*this, value);
    hookGuard_ = false;
}

void NetBehaviour::Bind() {
    if (bound_) return;
    const NetClass& cls = Class();
    std::vector<bool> claimed(fields_.size(), false);
    const auto& table = cls.Fields();
    for (size_t i = 0; i < table.size(); ++i) {
        FieldBase* field = &table[i].access(*this);
        auto it = std::find(fields_.begin(), fields_.end(), field);
        if (it == fields_.end())
            DeclarationError(cls.Name() + ": " + table[i].name + " is not a Field made with this part");
        size_t at = static_cast<size_t>(it - fields_.begin());
        if (claimed[at]) DeclarationError(cls.Name() + ": " + table[i].name + " is listed twice in its table");
        claimed[at] = true;
        // Numbers follow the table, not the construction order kept in fields_.
        field->index_ = static_cast<int>(i);
    }
    // Every entry has claimed a different registered field by now, so equal counts prove none was
    // left out. Three Field members with two entries stop here.
    if (fields_.size() != table.size())
        DeclarationError(cls.Name() + " has " + std::to_string(fields_.size()) +
                         " replicated fields but its table lists " + std::to_string(table.size()) +
                         "; list every Field member in the class table");
    bound_ = true;
}

void NetBehaviour::SendCall(CallKind kind, uint32_t callId, const std::string& signature, const Writer& args) {
    const CallEntry* call = Class().FindCall(callId);
    if (!call || call->kind != kind)
        DeclarationError(Class().Name() + " sends call " + std::to_string(callId) + " that its table does not declare");
    if (call->signature != signature)
        DeclarationError(call->name + " is sent with other argument types than its table declares");
    // The mismatches above are fixed in the code and stop the program; an argument's value is only
    // known at run time, so a bad one costs just this call.
    if (!args.Ok()) {
        engine::Log::Write("Call " + call->name + " not sent: an argument is too long or not valid text");
        return;
    }
    Session* session = object_ ? object_->GetSession() : nullptr;
    if (!session) {
        // No networking at all: both of the wrong-side rules apply.
        engine::Log::Write(kind == CallKind::Command ? "Command function " + call->name + " called on server."
                                                     : "RPC Function " + call->name + " called on client.");
        return;
    }
    session->SendCallFrom(*this, *call, args.Bytes());
}

// ---------------------------------------------------------------- NetObject

NetObject::~NetObject() {
    // Forget runs while the parts are still attached. Clearing object_ afterwards keeps a part
    // that outlives the object from calling Remove on it.
    if (link_.session) link_.session->Forget(*this);
    for (NetBehaviour* p : parts_) p->object_ = nullptr;
}

void NetObject::Add(NetBehaviour& part) {
    if (part.object_ == this) return;
    if (part.object_) DeclarationError(part.Class().Name() + " part is already in another networked object");
    if (link_.netId != 0 || link_.session) DeclarationError("parts must be added before the object is networked");
    part.Bind();
    part.object_ = this;
    parts_.push_back(&part);
}

void NetObject::Remove(NetBehaviour& part) {
    // An object that lost a part no longer matches its wire form: take it off the network.
    if (link_.session) link_.session->Forget(*this);
    parts_.erase(std::remove(parts_.begin(), parts_.end(), &part), parts_.end());
}

} // namespace net

namespace net::detail {
ObjectLink& LinkOf(NetObject& object) { return object.link_; }
const ObjectLink& LinkOf(const NetObject& object) { return object.link_; }
} // namespace net::detail
