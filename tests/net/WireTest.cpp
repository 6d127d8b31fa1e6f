// The byte forms of values and messages, byte for byte, and what readers refuse.
#include "net/Wire.h"
#include "net/Message.h"
#include "net/NetClass.h"

#include <gtest/gtest.h>

namespace {

using Bytes = std::vector<uint8_t>;

TEST(Wire, PackedIntegersHaveTheirExactBytes) {
    struct Case {
        int64_t value;
        Bytes bytes;
    };
    // Seven bits go into each byte, lowest first, and the high bit says that more follow: 128 is
    // 0x80 0x01. Five bytes hold 35 bits, so for 32-bit values the fifth carries just four, 0x0F
    // at most.
    const Case cases[] = {
        {0, {0x00}},
        {127, {0x7F}},
        {128, {0x80, 0x01}},
        {16383, {0xFF, 0x7F}},
        {16384, {0x80, 0x80, 0x01}},
        {0xFFFFFFFF, {0xFF, 0xFF, 0xFF, 0xFF, 0x0F}},
        {-1, {0xFF, 0xFF, 0xFF, 0xFF, 0x0F}}, // a negative int travels as its 32-bit pattern
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        net::Writer w;
        // 0xFFFFFFFF turns into -1 here, so that case and the -1 case expect the same bytes.
        int32_t asInt = static_cast<int32_t>(c.value);
        w.Int(asInt);
        EXPECT_EQ(w.Bytes(), c.bytes);
        EXPECT_EQ(net::PackedSize(static_cast<uint32_t>(c.value)), c.bytes.size());
        net::Reader r(c.bytes);
        int32_t back = 0;
        ASSERT_TRUE(r.Int(back));
        EXPECT_EQ(back, asInt);
        EXPECT_TRUE(r.AtEnd());
    }
}

TEST(Wire, StringsAreALengthAndTheirBytes) {
    net::Writer w;
    EXPECT_TRUE(w.Text("", net::TextKind::Text));
    EXPECT_TRUE(w.Text("Ann", net::TextKind::Name));
    EXPECT_TRUE(w.Text("5 + 7 = ?", net::TextKind::Text));
    EXPECT_EQ(w.Bytes(), (Bytes{0x00, 0x03, 'A', 'n', 'n', 0x09, '5', ' ', '+', ' ', '7', ' ', '=', ' ', '?'}));

    std::string accented = "J\xC3\xBCrgen"; // six letters, seven bytes
    net::Writer u;
    EXPECT_TRUE(u.Text(accented, net::TextKind::Name));
    // The prefix counts bytes, not letters: the ü takes two, so six letters give 7.
    EXPECT_EQ(u.Bytes()[0], 7);
    net::Reader r(u.Bytes());
    std::string back;
    ASSERT_TRUE(r.Text(back, net::TextKind::Name));
    EXPECT_EQ(back, accented);
}

TEST(Wire, BooleansColoursAndReferences) {
    net::Writer w;
    bool t = true, f = false;
    net::Color magenta{1, 0, 1, 1};
    net::ObjectRef ref{300};
    w.Bool(t);
    w.Bool(f);
    w.Colour(magenta);
    w.Ref(ref);
    // Two booleans, then red, green, blue and alpha as floats with the low byte first, then the
    // id. 300 is 2 * 128 + 44, so it packs as 44 | 0x80 = 0xAC, then 0x02.
    EXPECT_EQ(w.Bytes(), (Bytes{0x01, 0x00, 0x00, 0x00, 0x80, 0x3F, 0x00, 0x00, 0x00, 0x00,
                                0x00, 0x00, 0x80, 0x3F, 0x00, 0x00, 0x80, 0x3F, 0xAC, 0x02}));
    net::Reader r(w.Bytes());
    // Both start as the opposite of what is expected, so a reader that left them alone would fail
    // the test.
    bool a = false, b = true;
    net::Color c;
    net::ObjectRef back;
    ASSERT_TRUE(r.Bool(a) && r.Bool(b) && r.Colour(c) && r.Ref(back));
    EXPECT_TRUE(a);
    EXPECT_FALSE(b);
    EXPECT_EQ(c, magenta);
    EXPECT_EQ(back.id, 300u);
}

// What each reader refuses; nothing is read past the end.
TEST(Wire, ReadersRefuseWhatCannotBeRead) {
    enum What { UInt, Name, Text, Bool, Colour };
    struct Case {
        const char* name;
        What what;
        Bytes bytes;
    };
    // One length byte and 33 letters. Every byte promised is there, so the limit of 32 is what
    // refuses it, not a missing end.
    Bytes tooLongName(34, 'a');
    tooLongName[0] = 33;
    // 1025 is 8 * 128 + 1, which packs as 0x81, 0x08.
    Bytes tooLongText{0x81, 0x08}; // 1025
    tooLongText.resize(2 + 1025, 'x');
    // Some of the less obvious cases: 0x10 in a fifth byte would be bit 32; 0xC3 needs a
    // continuation byte and 0x28 is not one; 0xC0 0xAF is a two-byte form of the one-byte '/';
    // 0xED 0xA0 0x80 would be U+D800; and 0x7FC00000 is a NaN.
    const Case cases[] = {
        {"empty integer", UInt, {}},
        {"integer cut short", UInt, {0x80}},
        {"six-byte integer", UInt, {0x80, 0x80, 0x80, 0x80, 0x80, 0x01}},
        {"fifth byte above 0x0F", UInt, {0xFF, 0xFF, 0xFF, 0xFF, 0x10}},
        {"string longer than the message", Text, {0x05, 'a', 'b'}},
        {"huge length, no bytes", Text, {0xFF, 0xFF, 0xFF, 0xFF, 0x0F}},
        {"name of 33 bytes", Name, tooLongName},
        {"text of 1025 bytes", Text, tooLongText},
        {"name with NUL", Name, {0x03, 'a', 0x00, 'b'}},
        {"broken UTF-8", Text, {0x02, 0xC3, 0x28}},
        {"overlong UTF-8", Name, {0x02, 0xC0, 0xAF}},
        {"UTF-16 surrogate", Text, {0x03, 0xED, 0xA0, 0x80}},
        {"boolean of 2", Bool, {0x02}},
        {"colour cut short", Colour, {0x00, 0x00, 0x80, 0x3F}},
        {"colour with NaN", Colour, {0x00, 0x00, 0xC0, 0x7F, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        net::Reader r(c.bytes);
        uint32_t u = 0;
        std::string s;
        bool b = false;
        net::Color col;
        // Starts as true, so a case that reached no reader would fail instead of passing
        // unnoticed.
        bool ok = true;
        switch (c.what) {
        case UInt: ok = r.UInt(u); break;
        case Name: ok = r.String(s, net::TextKind::Name); break;
        case Text: ok = r.String(s, net::TextKind::Text); break;
        case Bool: ok = r.Bool(b); break;
        case Colour: ok = r.Colour(col); break;
        }
        EXPECT_FALSE(ok);
    }
}

TEST(Wire, LimitsHoldAtTheirEdgeAndWritersRefuseBeyondIt) {
    // The longest name and text allowed. One byte more is refused by the writer below and by the
    // reader in the test above.
    std::string name(32, 'n'), text(1024, 't');
    net::Writer w;
    EXPECT_TRUE(w.Text(name, net::TextKind::Name));
    EXPECT_TRUE(w.Text(text, net::TextKind::Text));
    net::Reader r(w.Bytes());
    std::string a, b;
    EXPECT_TRUE(r.Text(a, net::TextKind::Name) && r.Text(b, net::TextKind::Text) && r.AtEnd());

    net::Writer over;
    EXPECT_FALSE(over.Text(name + "n", net::TextKind::Name));
    // The writer remembers the refusal, so a caller can check once at the end instead of after
    // each value.
    EXPECT_FALSE(over.Ok());
    net::Writer nan;
    float f = std::numeric_limits<float>::quiet_NaN();
    EXPECT_FALSE(nan.Float(f));
}

TEST(Wire, AMessageIsSizeTypeAndPayload) {
    net::MessageWriter w(48);
    auto kick = w.Finish();
    ASSERT_TRUE(kick);
    // Two bytes of size and two of type, low byte first. The size counts the payload alone, so a
    // message with none says 0.
    EXPECT_EQ(*kick, (Bytes{0x00, 0x00, 48, 0x00}));

    auto command = net::Encode(net::MessageType::Command, net::CallHeader{0xECF55383, 7});
    ASSERT_TRUE(command);
    // The id 0xECF55383 packs into five bytes and the 7 into one, hence the size 6.
    EXPECT_EQ(*command, (Bytes{0x06, 0x00, 0x05, 0x00, 0x83, 0xA7, 0xD5, 0xE7, 0x0E, 0x07}));
    auto frame = net::ParseFrame(*command);
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->type, 5);
    EXPECT_EQ(frame->payload.size(), 6u);

    // The size has to match exactly: a byte too few and a byte too many are both refused, and so
    // are three bytes, which cannot hold the four-byte header.
    Bytes shortened(command->begin(), command->end() - 1);
    EXPECT_FALSE(net::ParseFrame(shortened));
    Bytes longer = *command;
    longer.push_back(0);
    EXPECT_FALSE(net::ParseFrame(longer));
    EXPECT_FALSE(net::ParseFrame(Bytes{0x00, 0x00, 0x05}));
}

TEST(Wire, MeasuringCountsWhatWritingWrites) {
    net::HelloMessage hello;
    // The numbers pack to different lengths, five bytes for 0xDEADBEEF, one for 7 and two for
    // 0x80, so a measurer that assumed a fixed width would disagree with the writer.
    hello.classes = {{"LobbyRow", 0xDEADBEEF}, {"Board", 7}};
    hello.templates = {{"Pawn", 0x80}};
    hello.token = "tablet-7";
    net::Measurer m;
    ASSERT_TRUE(hello.Serialize(m));
    net::Writer w;
    ASSERT_TRUE(hello.Serialize(w));
    EXPECT_EQ(m.Size(), w.Size());

    net::HelloMessage back;
    EXPECT_TRUE(net::Decode(w.Bytes(), back));
    EXPECT_EQ(back.classes, hello.classes);
    EXPECT_EQ(back.templates, hello.templates);
    EXPECT_EQ(back.token, "tablet-7");
}

TEST(Wire, ListsAreCountedBeforeAnythingIsMade) {
    // A hello claiming four billion classes is refused at its count.
    Bytes hostile{0x01, 0xFF, 0xFF, 0xFF, 0xFF, 0x0F};
    net::HelloMessage hello;
    EXPECT_FALSE(net::Decode(hostile, hello));
    EXPECT_TRUE(hello.classes.empty());
}

} // namespace
