#pragma once
// What one build knows of the networked world: its classes, the tables of
// command and client-call ids, and the templates objects are spawned from.
// Its signature is compared at connect, so peers whose builds differ are
// turned away with a reason instead of misreading each other.
#include "net/Message.h"
#include "net/NetClass.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace net {

class NetObject;

struct TemplateEntry {
    std::string name;
    std::vector<const NetClass*> parts; // the classes of its parts, in order
    std::function<NetObject*()> factory;
    bool persistent = false; // its objects survive scene changes
};

struct CallTarget {
    const NetClass* cls = nullptr;
    const CallEntry* call = nullptr;
};

class Catalog {
public:
    // Declaration mistakes (an id used twice, a name taken) stop the program.
    void Register(const NetClass& cls);
    void RegisterTemplate(TemplateEntry entry);

    const std::vector<const NetClass*>& Classes() const { return classes_; }
    const std::vector<TemplateEntry>& Templates() const { return templates_; }
    bool Knows(const NetClass& cls) const;
    std::optional<CallTarget> FindCall(CallKind kind, uint32_t id) const;
    int TemplateIndex(const std::string& name) const; // -1 when unknown

    HelloMessage Signature() const;
    // Empty when the other build matches this one; otherwise what differs, in words.
    std::string Compare(const HelloMessage& other) const;

private:
    std::vector<const NetClass*> classes_;
    std::map<uint32_t, CallTarget> commands_;
    std::map<uint32_t, CallTarget> clientCalls_;
    std::vector<TemplateEntry> templates_;
};

} // namespace net
