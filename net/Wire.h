#pragma once
// The byte forms every networked value travels in, and the three streams that
// write, read and measure them. A message describes itself once, in a
// `template <class Stream> bool Serialize(Stream&)`, and the same function
// serves all three directions, so writer and reader cannot drift apart.
//
// Bytes from the network may be malicious: every read checks its bounds and
// its range and answers false instead of throwing, asserting or allocating
// from a length it has not checked. Writing refuses what the reader would
// refuse (an over-long or invalid string), so a peer never sends what the
// other side must drop.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace net {

// Longest name (a player's name or id, a class name): bytes of UTF-8 without NUL.
inline constexpr size_t kNameLimit = 32;
// Longest other text (a question, a scene name, a refusal reason).
inline constexpr size_t kTextLimit = 1024;
// A packed unsigned 32-bit integer takes at most this many bytes.
inline constexpr size_t kMaxPackedBytes = 5;

enum class TextKind : uint8_t { Name, Text };

// Colour as four floats: red, green, blue, alpha.
struct Color {
    float r = 0, g = 0, b = 0, a = 0;
    friend bool operator==(const Color&, const Color&) = default;
};

// Reference to a networked object by its network id (0: no object).
struct ObjectRef {
    uint32_t id = 0;
    friend bool operator==(const ObjectRef&, const ObjectRef&) = default;
};

// A string argument held to the name limit (a command argument such as a
// player's name); plain std::string arguments are held to the text limit.
struct Name {
    std::string text;
    friend bool operator==(const Name&, const Name&) = default;
};

// True when the bytes are well-formed UTF-8 (no overlong forms, no surrogates).
bool IsValidUtf8(std::string_view text);
// True when the text may travel as the given kind.
bool FitsTextKind(std::string_view text, TextKind kind);
// Number of bytes the packed form of the value takes (1 to 5).
size_t PackedSize(uint32_t value);

class Writer {
public:
    static constexpr bool kReading = false;

    void PackedUInt(uint32_t value);
    void FixedU16(uint16_t value);
    void Byte(uint8_t value) { bytes_.push_back(value); }
    void Raw(std::span<const uint8_t> bytes);
    // False (and the writer marked failed) when the text breaks its kind's rules.
    [[nodiscard]] bool Text(std::string_view text, TextKind kind);

    // The stream form shared with Reader and Measurer.
    bool UInt(uint32_t& value) {
        PackedUInt(value);
        return true;
    }
    bool Int(int32_t& value) {
        PackedUInt(static_cast<uint32_t>(value));
        return true;
    }
    bool Bool(bool& value) {
        Byte(value ? 1 : 0);
        return true;
    }
    [[nodiscard]] bool Float(float& value);
    bool Colour(Color& value) { return Float(value.r) && Float(value.g) && Float(value.b) && Float(value.a); }
    [[nodiscard]] bool String(std::string& text, TextKind kind) { return Text(text, kind); }
    bool Ref(ObjectRef& ref) { return UInt(ref.id); }

    bool Ok() const { return ok_; }
    void Fail() { ok_ = false; }
    size_t Size() const { return bytes_.size(); }
    const std::vector<uint8_t>& Bytes() const { return bytes_; }
    std::vector<uint8_t> Take() { return std::move(bytes_); }
    // Overwrites two bytes already written (the size word of a message header).
    void PatchU16(size_t offset, uint16_t value);

private:
    std::vector<uint8_t> bytes_;
    bool ok_ = true;
};

class Reader {
public:
    static constexpr bool kReading = true;

    explicit Reader(std::span<const uint8_t> bytes) : bytes_(bytes) {}

    [[nodiscard]] bool PackedUInt(uint32_t& value);
    [[nodiscard]] bool FixedU16(uint16_t& value);
    [[nodiscard]] bool Byte(uint8_t& value);
    [[nodiscard]] bool Text(std::string& text, TextKind kind);

    [[nodiscard]] bool UInt(uint32_t& value) { return PackedUInt(value); }
    [[nodiscard]] bool Int(int32_t& value);
    [[nodiscard]] bool Bool(bool& value);
    // Only finite values are accepted: a colour of NaN is garbage, not a colour.
    [[nodiscard]] bool Float(float& value);
    [[nodiscard]] bool Colour(Color& value) {
        return Float(value.r) && Float(value.g) && Float(value.b) && Float(value.a);
    }
    [[nodiscard]] bool String(std::string& text, TextKind kind) { return Text(text, kind); }
    [[nodiscard]] bool Ref(ObjectRef& ref) { return UInt(ref.id); }

    size_t Remaining() const { return bytes_.size() - pos_; }
    bool AtEnd() const { return pos_ == bytes_.size(); }
    std::span<const uint8_t> Rest() const { return bytes_.subspan(pos_); }

private:
    std::span<const uint8_t> bytes_;
    size_t pos_ = 0;
};

// Counts the bytes a Serialize call would write, without writing them.
class Measurer {
public:
    static constexpr bool kReading = false;

    bool UInt(uint32_t& value) {
        size_ += PackedSize(value);
        return true;
    }
    bool Int(int32_t& value) {
        size_ += PackedSize(static_cast<uint32_t>(value));
        return true;
    }
    bool Bool(bool&) {
        size_ += 1;
        return true;
    }
    bool Float(float&) {
        size_ += 4;
        return true;
    }
    bool Colour(Color&) {
        size_ += 16;
        return true;
    }
    bool String(std::string& text, TextKind kind);
    bool Ref(ObjectRef& ref) { return UInt(ref.id); }

    size_t Size() const { return size_; }

private:
    size_t size_ = 0;
};

} // namespace net
