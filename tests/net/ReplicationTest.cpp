// Replicated fields on the wire: initial state, deltas with their dirty
// masks, the lobby's part of a lobby player, and the checks on class tables.
#include "TestWorld.h"

#include "net/ObjectState.h"

#include <gtest/gtest.h>

namespace {

using namespace nettest;
using Bytes = std::vector<uint8_t>;

// A server with no peers, so that setters on its objects mark them dirty.
struct ServerFixture : ::testing::Test {
    Device server{net::SessionSettings{}};
    BoardThing board;
    void SetUp() override {
        server.session.StartServer(nullptr);
        server.session.AddSceneObject(kBoardSceneId, board.object);
    }
    // Writes the object's delta into a fresh writer and returns the bytes; changed is passed
    // through for the test to check. The check is an EXPECT because ASSERT cannot be used in a
    // function that returns a value.
    Bytes Delta(const net::NetObject& object, bool& changed) {
        net::Writer w;
        EXPECT_TRUE(net::ObjectState::Write(object, w, false, changed));
        return w.Take();
    }
};

TEST_F(ServerFixture, ADeltaWithOnlyTheLastBooleanIsMask0x80AndOneBoolean) {
    // over is the eighth entry in Board's table, so its bit is 1 << 7 = 0x80.
    board.board.over.Set(true);
    bool changed = false;
    // The mask 0x80 packs into two bytes, then the boolean.
    EXPECT_EQ(Delta(board.object, changed), (Bytes{0x80, 0x01, 0x01}));
    EXPECT_TRUE(changed);
}

TEST_F(ServerFixture, ADeltaWritesChangedFieldsInTableOrderAfterOneMask) {
    // Set in the opposite order to the table, to show that the table decides. answerIndex is entry
    // 0 (0x01) and question entry 6 (0x40), so the mask is 0x41; then come the value 3, the length
    // 3 and the text.
    board.board.question.Set("2+2");
    board.board.answerIndex.Set(3);
    bool changed = false;
    EXPECT_EQ(Delta(board.object, changed), (Bytes{0x41, 0x03, 0x03, '2', '+', '2'}));
}

TEST_F(ServerFixture, NothingChangedWritesTheMaskZeroAloneAndReportsNoChange) {
    board.board.answer.Set(""); // equal to the default: not a change
    board.board.over.Set(false);
    // Starts as true, so the test passes only if Write itself sets it to false.
    bool changed = true;
    EXPECT_EQ(Delta(board.object, changed), (Bytes{0x00}));
    EXPECT_FALSE(changed);
}

TEST_F(ServerFixture, APartWithoutFieldsAddsNothingBesideAChangedOne) {
    // A PawnThing carries two parts on one object, Pawn and then Card, and a delta goes through
    // them in that order.
    PawnThing pawn;
    server.session.AddSceneObject(2, pawn.object);
    pawn.card.score.Set(-1);
    bool changed = false;
    // The pawn part has no fields: nothing. The card: score (bit 0x04) as -1.
    EXPECT_EQ(Delta(pawn.object, changed), (Bytes{0x04, 0xFF, 0xFF, 0xFF, 0xFF, 0x0F}));
    EXPECT_TRUE(changed);
    // Unchanged, the card writes its mask 0 alone and the object reports no change.
    pawn.card.ClearDirty();
    EXPECT_EQ(Delta(pawn.object, changed), (Bytes{0x00}));
    EXPECT_FALSE(changed);
}

TEST(Replication, ALobbyPlayerAlwaysWritesTheLobbyPartAndCountsAsChanged) {
    // This row belongs to no session, so its lobby values are still the defaults, which gives the
    // three leading zero bytes.
    RowThing row;
    net::Writer w;
    bool changed = false;
    ASSERT_TRUE(net::ObjectState::Write(row.object, w, false, changed));
    // slot 0, not ready, first player of its connection, then its own mask 0.
    EXPECT_EQ(w.Bytes(), (Bytes{0x00, 0x00, 0x00, 0x00}));
    // True although the row's own mask is 0: the lobby part is written regardless, so there is
    // something to send.
    EXPECT_TRUE(changed);
}

TEST(Replication, InitialStateIsEveryFieldInOrderWithoutAMask) {
    RowThing row;
    row.row.name.Set("Ann");
    net::Writer w;
    bool changed = false;
    ASSERT_TRUE(net::ObjectState::Write(row.object, w, true, changed));
    // Three lobby bytes, then the length 3 and the name, then the default white as four floats.
    // Each 1.0 is 0x3F800000 with its low byte first, 00 00 80 3F. That makes 3 + 4 + 16 = 23
    // bytes.
    EXPECT_EQ(w.Bytes(), (Bytes{0x00, 0x00, 0x00, 0x03, 'A',  'n',  'n',  0x00, 0x00, 0x80, 0x3F, 0x00,
                                0x00, 0x80, 0x3F, 0x00, 0x00, 0x80, 0x3F, 0x00, 0x00, 0x80, 0x3F}));
}

// Every class's state survives the trip: write one object, read it into a fresh one.
TEST(Replication, EveryClassRoundTripsItsInitialState) {
    // The values set here differ from the defaults, so a field lost on the way would show up as a
    // default in the fresh object.
    BoardThing board;
    board.board.answerIndex.Set(2);
    board.board.answer.Set("12");
    board.board.choice3.Set("12");
    board.board.question.Set("7 + 5");
    board.board.over.Set(true);
    RowThing row;
    row.row.name.Set("J\xC3\xBCrgen");
    // 235/255 has no exact float form. The comparison further down is still exact, because a
    // colour travels as the bits of its floats and is not rounded again.
    row.row.colour.Set({1, 235.f / 255, 4.f / 255, 1});
    PawnThing pawn;
    pawn.card.playerName.Set("Ann1");
    pawn.card.score.Set(9);
    SettingsThing settings;
    settings.settings.level.Set(9);

    // Reading takes two steps: Parse checks the bytes against the target's classes and collects
    // the values, then Apply stores them in the object. A failed ASSERT leaves just this lambda,
    // so the comparisons after the call still run.
    auto roundTrip = [](const net::NetObject& from, net::NetObject& to) {
        net::Writer w;
        bool changed = false;
        ASSERT_TRUE(net::ObjectState::Write(from, w, true, changed));
        net::Reader r(w.Bytes());
        net::ObjectState::Pending values;
        ASSERT_TRUE(net::ObjectState::Parse(net::ObjectState::ClassesOf(to), r, true, values));
        net::ObjectState::Apply(to, values, true);
    };
    BoardThing board2;
    roundTrip(board.object, board2.object);
    EXPECT_EQ(board2.board.answerIndex.Get(), 2);
    EXPECT_EQ(board2.board.choice3.Get(), "12");
    EXPECT_EQ(board2.board.question.Get(), "7 + 5");
    EXPECT_TRUE(board2.board.over.Get());
    EXPECT_TRUE(board2.board.questionsHooked.empty()) << "initial state calls no hook";
    RowThing row2;
    roundTrip(row.object, row2.object);
    EXPECT_EQ(row2.row.name.Get(), "J\xC3\xBCrgen");
    EXPECT_EQ(row2.row.colour.Get(), row.row.colour.Get());
    PawnThing pawn2;
    roundTrip(pawn.object, pawn2.object);
    EXPECT_EQ(pawn2.card.playerName.Get(), "Ann1");
    EXPECT_EQ(pawn2.card.score.Get(), 9);
    SettingsThing settings2;
    roundTrip(settings.object, settings2.object);
    EXPECT_EQ(settings2.settings.level.Get(), 9);
}

TEST(Replication, ADeltaPassesHookedFieldsToTheirHookAfterStoringEarlierFields) {
    BoardThing board;
    // mask: choice1 (0x04) and question (0x40)
    Bytes delta{0x44, 0x01, 'A', 0x03, '1', '+', '1'};
    net::Reader r(delta);
    net::ObjectState::Pending values;
    ASSERT_TRUE(net::ObjectState::Parse(net::ObjectState::ClassesOf(board.object), r, false, values));
    net::ObjectState::Apply(board.object, values, false);
    // The hook was called once, with the new text. Board's hook stores the question itself, after
    // copying choice1, which is how choiceAtHook shows what was in place at that moment.
    EXPECT_EQ(board.board.questionsHooked, std::vector<std::string>{"1+1"});
    EXPECT_EQ(board.board.choiceAtHook, "A") << "the choices are stored before the question's hook runs";
}

TEST(Replication, ADamagedDeltaIsRefusedWhole) {
    struct Case {
        const char* name;
        bool settings;
        Bytes bytes;
    };
    // The flag picks the class to parse against. Settings has a single field, so 0x01 is its one
    // valid bit and 0x02 points at nothing; Board has eight fields, which take the bits 0x01 to
    // 0x80.
    const Case cases[] = {
        {"mask bit beyond the fields", true, {0x02}},
        {"value missing after its bit", false, {0x40}},
        {"first value good, second missing", false, {0x41, 0x03}},
        {"bytes left over", true, {0x01, 0x05, 0x00}},
        {"boolean of 7", false, {0x80, 0x07}},
        {"mask of six bytes", false, {0x80, 0x80, 0x80, 0x80, 0x80, 0x00}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SettingsThing settings;
        BoardThing board;
        const net::NetObject& target = c.settings ? settings.object : board.object;
        net::Reader r(c.bytes);
        net::ObjectState::Pending values;
        // Parse is handed the class list and not the object, so values read before the damage,
        // such as the good answerIndex in {0x41, 0x03}, end up in the pending list and not in the
        // board.
        EXPECT_FALSE(net::ObjectState::Parse(net::ObjectState::ClassesOf(target), r, false, values));
    }
}

TEST(Replication, ACopiedPartKeepsItsValuesAndOwnsItsOwnFields) {
    LobbyRow original;
    original.name.Set("Ann");
    // A Field is constructed with a pointer to its owner. The copy's fields must refer to the
    // copy, or setting a name on one row would reach the other.
    LobbyRow copy(original);
    net::NetObject object;
    object.Add(copy); // binding would fail if the copy's fields pointed at the original
    copy.name.Set("Bob");
    EXPECT_EQ(copy.name.Get(), "Bob");
    EXPECT_EQ(original.name.Get(), "Ann");
}

// ---------------------------------------------------------------- declaration checks

class Forgetful : public net::NetBehaviour {
public:
    net::Field<int32_t> listed{this, 0};
    // Left out of the table below on purpose: the class has two fields and its table lists one,
    // which Add has to notice.
    net::Field<int32_t> forgotten{this, 0};
    const net::NetClass& Class() const override {
        static const net::NetClass c =
            net::ClassBuilder<Forgetful>("Forgetful").Field("listed", &Forgetful::listed).Build();
        return c;
    }
};

// Lends the builder a member function to point at. No object of this class is made here.
class Careless : public net::NetBehaviour {
public:
    void Body() {}
};

using ReplicationDeathTest = ::testing::Test;

TEST_F(ReplicationDeathTest, AFieldMissingFromItsTableStopsTheProgram) {
    // The block runs in a child process, which must die with this text in its error output. The
    // test process itself carries on.
    EXPECT_DEATH(
        {
            Forgetful f;
            net::NetObject o;
            o.Add(f);
        },
        "list every Field member in the class table");
}

TEST_F(ReplicationDeathTest, ACommandWithoutAnOwnerRuleCannotBeRegistered) {
    // Leaving the rule out does not compile; a rule that is none of the three stops the program.
    EXPECT_DEATH(net::ClassBuilder<Careless>("Careless").Command(1, "CmdBody", net::OwnerRule{}, &Careless::Body),
                 "needs an owner rule");
}

TEST_F(ReplicationDeathTest, TwoClassesCannotShareACallId) {
    // Both tables use the same C++ class under different names, so the id 7 is what clashes. A is
    // registered first, which is why the message names CmdA as the holder.
    EXPECT_DEATH(
        {
            static const net::NetClass a = net::ClassBuilder<Careless>("A")
                                               .Command(7, "CmdA", net::OwnerRule::ObjectOwner, &Careless::Body)
                                               .Build();
            static const net::NetClass b = net::ClassBuilder<Careless>("B")
                                               .Command(7, "CmdB", net::OwnerRule::ObjectOwner, &Careless::Body)
                                               .Build();
            net::Catalog catalog;
            catalog.Register(a);
            catalog.Register(b);
        },
        "reuses the id of CmdA");
}

} // namespace
