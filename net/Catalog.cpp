/*
 * Records the networked classes, their calls and the spawn templates, and compares that record
 * with another peer's. Registration fills the class list and one id table per call kind, and
 * rejects clashes as it goes. Signature reduces the record to names and fingerprints, which
 * Compare checks against those received.
 */
#include "net/Catalog.h"

#include <algorithm>

namespace net {
namespace {

// FNV-1a hash over the template's name, persistence and part names in order. The parts' own
// contents are left out, as Signature lists a fingerprint for each class.
uint32_t TemplateFingerprint(const TemplateEntry& t) {
    uint32_t h = 2166136261u;
    auto mix = [&h](std::string_view s) {
        for (unsigned char c : s) {
            h ^= c;
            h *= 16777619u;
        }
        // Ends each string with a separator, so that "ab", "c" and "a", "bc" hash differently.
        h ^= 0xFF;
        h *= 16777619u;
    };
    mix(t.name);
    mix(t.persistent ? "persistent" : "scene");
    for (const NetClass* c : t.parts) mix(c->Name());
    return h;
}

const SignatureEntry* FindEntry(const std::vector<SignatureEntry>& list, const std::string& name) {
    for (const SignatureEntry& e : list)
        if (e.name == name) return &e;
    return nullptr;
}

} // namespace

// Registering the same class object again does nothing, which lets several templates share a part.
// A different object with the same name is an error.
void Catalog::Register(const NetClass& cls) {
    if (Knows(cls)) return;
    for (const NetClass* c : classes_)
        if (c->Name() == cls.Name()) DeclarationError("two networked classes are named " + cls.Name());
    if (classes_.size() == kMaxSignatureEntries) DeclarationError("more than 64 networked classes");
    for (const CallEntry& call : cls.Calls()) {
        // Commands and client calls have separate tables, so one id may appear once in each.
        auto& table = call.kind == CallKind::Command ? commands_ : clientCalls_;
        if (table.count(call.id))
            DeclarationError(call.name + " of " + cls.Name() + " reuses the id of " + table[call.id].call->name);
        // Stores addresses, not copies, so the class and its call list must outlive the catalog.
        table[call.id] = {&cls, &call};
    }
    classes_.push_back(&cls);
}

void Catalog::RegisterTemplate(TemplateEntry entry) {
    if (TemplateIndex(entry.name) >= 0) DeclarationError("two templates are named " + entry.name);
    if (!FitsTextKind(entry.name, TextKind::Name)) DeclarationError("template name " + entry.name + " is too long");
    if (templates_.size() == kMaxSignatureEntries) DeclarationError("more than 64 templates");
    if (!entry.factory) DeclarationError("template " + entry.name + " has no factory");
    for (const NetClass* c : entry.parts) Register(*c);
    templates_.push_back(std::move(entry));
}

bool Catalog::Knows(const NetClass& cls) const {
    return std::find(classes_.begin(), classes_.end(), &cls) != classes_.end();
}

std::optional<CallTarget> Catalog::FindCall(CallKind kind, uint32_t id) const {
    const auto& table = kind == CallKind::Command ? commands_ : clientCalls_;
    auto it = table.find(id);
    if (it == table.end()) return std::nullopt;
    return it->second;
}

// Entries are only ever appended, so an index stays valid once given.
int Catalog::TemplateIndex(const std::string& name) const {
    for (size_t i = 0; i < templates_.size(); ++i)
        if (templates_[i].name == name) return static_cast<int>(i);
    return -1;
}

HelloMessage Catalog::Signature() const {
    HelloMessage hello;
    for (const NetClass* c : classes_) hello.classes.push_back({c->Name(), c->Fingerprint()});
    for (const TemplateEntry& t : templates_) hello.templates.push_back({t.name, TemplateFingerprint(t)});
    return hello;
}

// The wording takes this catalog as the host's and the other signature as the joining device's: a
// class missing from other is reported as lacking on "this device".
std::string Catalog::Compare(const HelloMessage& other) const {
    HelloMessage mine = Signature();
    const std::string lead = "The host and this device run different builds: ";
    for (const SignatureEntry& e : mine.classes) {
        const SignatureEntry* theirs = FindEntry(other.classes, e.name);
        if (!theirs) return lead + "this device lacks the networked class " + e.name + ".";
        if (theirs->fingerprint != e.fingerprint) return lead + "the networked class " + e.name + " differs.";
    }
    for (const SignatureEntry& e : other.classes)
        if (!FindEntry(mine.classes, e.name)) return lead + "the host lacks the networked class " + e.name + ".";
    // Classes are matched by name in any order, but templates must agree in order too, as
    // TemplateIndex identifies them by position.
    if (mine.templates != other.templates) return lead + "their object templates differ.";
    return {};
}

} // namespace net
