#pragma once
// A replicated field: a value of a networked part (NetBehaviour) that the
// server changes and every client receives. Declare it as a member with its
// default, `net::Field<int> v_intMode{this, 0};`, and list it in the class's
// table (NetClass.h); the table gives the wire order and the dirty bit.
//
// Set() follows the game's rules for a replicated value: on the server it
// compares the new value with the stored one and only a difference stores it
// and marks the field dirty; a host first hands the value to the field's
// change hook (once, guarded against a hook that sets its own field). Only
// the host writes what every device sees: Set() on a client's copy is refused
// and logged, so no device can show a value the host never sent. A change
// hook on a client keeps the value it was handed with KeepReceived().
#include "net/Wire.h"

#include <cstddef>
#include <string>
#include <variant>

namespace net {

class NetBehaviour;

// One value of any replicated kind, as read from the wire before it is applied.
using FieldValue = std::variant<int32_t, bool, Color, std::string, ObjectRef>;

enum class FieldKind : uint8_t { Int, Bool, Colour, String, Ref };

template <class T>
struct FieldKindOf;
template <>
struct FieldKindOf<int32_t> {
    static constexpr FieldKind kKind = FieldKind::Int;
};
template <>
struct FieldKindOf<bool> {
    static constexpr FieldKind kKind = FieldKind::Bool;
};
template <>
struct FieldKindOf<Color> {
    static constexpr FieldKind kKind = FieldKind::Colour;
};
template <>
struct FieldKindOf<std::string> {
    static constexpr FieldKind kKind = FieldKind::String;
};
template <>
struct FieldKindOf<ObjectRef> {
    static constexpr FieldKind kKind = FieldKind::Ref;
};

class FieldBase {
public:
    FieldBase(const FieldBase&) = delete;
    FieldBase& operator=(const FieldBase&) = delete;
    virtual ~FieldBase() = default;

    // The value as it travels; false when it may not (a string over its limit).
    [[nodiscard]] virtual bool Write(Writer& w, TextKind text) const = 0;
    // Stores a value read from the wire, without hooks or dirty bits.
    virtual void Store(const FieldValue& value) = 0;
    int Index() const { return index_; }

    // Writes refused on client copies since the process started: a test fails when one happens.
    static int RefusedWrites();

protected:
    explicit FieldBase(NetBehaviour* owner);
    // A copy made with its part (a copied template) belongs to the copied part,
    // which sits at the same distance from the field as the original's did.
    FieldBase(const FieldBase& other, int);

    bool ServerCopy() const;
    // The copy of a device that is a client only: the host's values arrive here and are not changed here.
    bool ClientCopy() const;
    // Logs a client's attempt to write this field.
    void RefuseClientWrite() const;
    bool HostHookDue() const;
    void RunHostHook(const FieldValue& value);
    void MarkDirty();

    NetBehaviour* owner_;
    std::ptrdiff_t offset_; // from the owning part to this field
    int index_ = -1;        // position in the class table, once bound

private:
    friend class NetBehaviour;
};

template <class T>
class Field final : public FieldBase {
public:
    Field(NetBehaviour* owner, T initial = T{}) : FieldBase(owner), value_(std::move(initial)) {}
    Field(const Field& other) : FieldBase(other, 0), value_(other.value_) {}

    const T& Get() const { return value_; }
    operator const T&() const { return value_; }

    void Set(const T& value) {
        if (index_ >= 0 && ClientCopy()) {
            RefuseClientWrite();
            return;
        }
        if (index_ < 0 || !ServerCopy()) {
            value_ = value;
            return;
        }
        if (HostHookDue()) RunHostHook(FieldValue(value));
        if (value_ == value) return;
        value_ = value;
        MarkDirty();
    }

    // A change hook keeps the value it was handed: on a client the value the host sent; on the host
    // nothing, as the setter stores it after its hook.
    void KeepReceived(const T& value) {
        if (!ServerCopy()) value_ = value;
    }

    bool Write(Writer& w, TextKind text) const override {
        T copy = value_;
        if constexpr (std::is_same_v<T, std::string>)
            return w.String(copy, text);
        else if constexpr (std::is_same_v<T, int32_t>)
            return w.Int(copy);
        else if constexpr (std::is_same_v<T, bool>)
            return w.Bool(copy);
        else if constexpr (std::is_same_v<T, Color>)
            return w.Colour(copy);
        else
            return w.Ref(copy);
    }
    void Store(const FieldValue& value) override { value_ = std::get<T>(value); }

private:
    T value_;
};

} // namespace net
