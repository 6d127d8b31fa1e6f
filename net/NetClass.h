#pragma once
// The description of one networked class: its replicated fields in wire
// order, its commands (client to server) with the rule of who may send each,
// and its client calls (server to every client), each by its 32-bit id. One
// table per class is the single place the wire of that class is declared:
//
//   const net::NetClass& MultiOnlineScript::Describe() {
//       static const net::NetClass c = net::ClassBuilder<MultiOnlineScript>("MultiOnlineScript")
//           .Field("v_intMode", &MultiOnlineScript::v_intMode, &MultiOnlineScript::OnHookModeChanged)
//           .Command(0xD2FC24EA, "CmdModeLevelChanged", net::OwnerRule::HostOnly,
//                    &MultiOnlineScript::ModeLevelChanged)
//           .Build();
//       return c;
//   }
//
// A field's dirty bit is 1 << its position in the table. Every Field member of
// the class must be in the table: the check runs when a part joins an object.
#include "net/Field.h"
#include "net/Wire.h"

#include <functional>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

namespace net {

class LobbyPlayerBase;

// Who may have a command run on the server. There is no default: a command
// cannot be registered without saying which senders it accepts.
enum class OwnerRule : uint8_t {
    ObjectOwner = 1, // the connection that owns the addressed object
    HostOnly = 2,    // the host's own client, whatever the object
    NoClient = 3,    // nobody over the network: the server runs it itself or not at all
};

enum class CallKind : uint8_t { Command, ClientCall };

inline constexpr size_t kMaxFieldsPerClass = 32; // one dirty bit each

// Encoding of one call argument type; std::string travels under the text
// limit and Name under the name limit.
template <class T>
struct ArgCodec;
template <>
struct ArgCodec<int32_t> {
    static constexpr char kCode = 'i';
    static bool Read(Reader& r, int32_t& v) { return r.Int(v); }
    static bool Write(Writer& w, int32_t v) { return w.Int(v); }
};
template <>
struct ArgCodec<uint32_t> {
    static constexpr char kCode = 'u';
    static bool Read(Reader& r, uint32_t& v) { return r.UInt(v); }
    static bool Write(Writer& w, uint32_t v) { return w.UInt(v); }
};
template <>
struct ArgCodec<bool> {
    static constexpr char kCode = 'b';
    static bool Read(Reader& r, bool& v) { return r.Bool(v); }
    static bool Write(Writer& w, bool v) { return w.Bool(v); }
};
template <>
struct ArgCodec<float> {
    static constexpr char kCode = 'f';
    static bool Read(Reader& r, float& v) { return r.Float(v); }
    static bool Write(Writer& w, float v) { return w.Float(v); }
};
template <>
struct ArgCodec<Color> {
    static constexpr char kCode = 'c';
    static bool Read(Reader& r, Color& v) { return r.Colour(v); }
    static bool Write(Writer& w, Color v) { return w.Colour(v); }
};
template <>
struct ArgCodec<std::string> {
    static constexpr char kCode = 's';
    static bool Read(Reader& r, std::string& v) { return r.String(v, TextKind::Text); }
    static bool Write(Writer& w, std::string v) { return w.String(v, TextKind::Text); }
};
template <>
struct ArgCodec<Name> {
    static constexpr char kCode = 'n';
    static bool Read(Reader& r, Name& v) { return r.String(v.text, TextKind::Name); }
    static bool Write(Writer& w, Name v) { return w.String(v.text, TextKind::Name); }
};
template <>
struct ArgCodec<ObjectRef> {
    static constexpr char kCode = 'r';
    static bool Read(Reader& r, ObjectRef& v) { return r.Ref(v); }
    static bool Write(Writer& w, ObjectRef v) { return w.Ref(v); }
};

template <class... A>
std::string ArgSignature() {
    return std::string{ArgCodec<std::decay_t<A>>::kCode...};
}

// Writes the arguments of a call in parameter order; false when one may not travel.
template <class... A>
bool WriteArgs(Writer& w, const A&... args) {
    return (ArgCodec<std::decay_t<A>>::Write(w, args) && ...);
}

struct FieldEntry {
    std::string name;
    FieldKind kind = FieldKind::Int;
    TextKind text = TextKind::Text;
    std::function<FieldBase&(NetBehaviour&)> access;
    // Receives a changed value instead of storing it; empty when the field has no hook.
    std::function<void(NetBehaviour&, const FieldValue&)> hook;
};

struct CallEntry {
    uint32_t id = 0;
    std::string name;
    CallKind kind = CallKind::Command;
    OwnerRule rule = OwnerRule::NoClient; // commands only
    std::string signature;                // one ArgCodec code per argument
    // Reads every argument and, only when all were readable and nothing is
    // left over, runs the body on the part. False: nothing ran.
    std::function<bool(NetBehaviour&, Reader&)> invoke;
};

class NetClass {
public:
    const std::string& Name() const { return name_; }
    const std::vector<FieldEntry>& Fields() const { return fields_; }
    const std::vector<CallEntry>& Calls() const { return calls_; }
    const CallEntry* FindCall(uint32_t id) const;
    // Changes whenever anything that shapes this class's wire changes.
    uint32_t Fingerprint() const;
    // Whether the part is of this class (its Class() is this table).
    bool Describes(const NetBehaviour& part) const;
    // Its parts carry the lobby's own state of a player before their fields.
    bool IsLobbyPlayer() const { return lobbyPlayer_; }

private:
    template <class T>
    friend class ClassBuilder;
    std::string name_;
    std::vector<FieldEntry> fields_;
    std::vector<CallEntry> calls_;
    bool lobbyPlayer_ = false;
};

// Reads one field value of the given kind.
[[nodiscard]] bool ReadFieldValue(Reader& r, FieldKind kind, TextKind text, FieldValue& out);

// Stops the program with a message that says what to fix; for mistakes in
// the game's declarations, never for anything that came over the network.
[[noreturn]] void DeclarationError(const std::string& what);

template <class T>
class ClassBuilder {
public:
    explicit ClassBuilder(std::string name) {
        if (!FitsTextKind(name, TextKind::Name) || name.empty())
            DeclarationError("networked class name '" + name + "' must be 1 to 32 bytes of UTF-8");
        class_.name_ = std::move(name);
        class_.lobbyPlayer_ = std::is_base_of_v<LobbyPlayerBase, T>;
    }

    template <class V>
    ClassBuilder& Field(std::string name, net::Field<V> T::*member, TextKind text = TextKind::Text) {
        AddField<V>(std::move(name), member, text, {});
        return *this;
    }

    template <class V, class H, class = std::enable_if_t<std::is_member_function_pointer_v<H>>>
    ClassBuilder& Field(std::string name, net::Field<V> T::*member, H hook, TextKind text = TextKind::Text) {
        AddField<V>(std::move(name), member, text, [hook](NetBehaviour& part, const FieldValue& value) {
            std::invoke(hook, static_cast<T&>(part), std::get<V>(value));
        });
        return *this;
    }

    template <class... A>
    ClassBuilder& Command(uint32_t id, std::string name, OwnerRule rule, void (T::*body)(A...)) {
        if (rule != OwnerRule::ObjectOwner && rule != OwnerRule::HostOnly && rule != OwnerRule::NoClient)
            DeclarationError("command " + name + " of " + class_.name_ + " needs an owner rule");
        AddCall(id, std::move(name), CallKind::Command, rule, body);
        return *this;
    }

    template <class... A>
    ClassBuilder& ClientCall(uint32_t id, std::string name, void (T::*body)(A...)) {
        AddCall(id, std::move(name), CallKind::ClientCall, OwnerRule::NoClient, body);
        return *this;
    }

    NetClass Build() { return std::move(class_); }

private:
    template <class V>
    void AddField(std::string name, net::Field<V> T::*member, TextKind text,
                  std::function<void(NetBehaviour&, const FieldValue&)> hook) {
        if (class_.fields_.size() == kMaxFieldsPerClass)
            DeclarationError(class_.name_ + " has more than 32 replicated fields");
        FieldEntry e;
        e.name = std::move(name);
        e.kind = FieldKindOf<V>::kKind;
        e.text = text;
        e.access = [member](NetBehaviour& part) -> FieldBase& { return static_cast<T&>(part).*member; };
        e.hook = std::move(hook);
        class_.fields_.push_back(std::move(e));
    }

    template <class... A>
    void AddCall(uint32_t id, std::string name, CallKind kind, OwnerRule rule, void (T::*body)(A...)) {
        if (class_.FindCall(id)) DeclarationError(class_.name_ + " registers call id " + std::to_string(id) + " twice");
        CallEntry e;
        e.id = id;
        e.name = std::move(name);
        e.kind = kind;
        e.rule = rule;
        e.signature = ArgSignature<A...>();
        e.invoke = [body](NetBehaviour& part, Reader& r) -> bool {
            std::tuple<std::decay_t<A>...> args;
            bool ok =
                std::apply([&](auto&... a) { return (ArgCodec<std::decay_t<decltype(a)>>::Read(r, a) && ...); }, args);
            if (!ok || !r.AtEnd()) return false;
            std::apply([&](auto&... a) { (static_cast<T&>(part).*body)(a...); }, args);
            return true;
        };
        class_.calls_.push_back(std::move(e));
    }

    NetClass class_;
};

} // namespace net
