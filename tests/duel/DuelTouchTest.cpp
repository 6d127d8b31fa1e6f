// Fingers on the shared screen: the top half is turned towards player 2, and
// both players may have a finger down at once.
#include <gtest/gtest.h>
#include "engine/Input.h"
#include "engine/SceneManager.h"
#include "tests/duel/DuelPlayFixture.h"

namespace kalova::testing {
namespace {

using engine::Input;
using engine::Vec2;

engine::GameObject* Named(const std::string& name) {
    engine::GameObject* found = nullptr;
    engine::SceneManager::ForEachObject([&](engine::GameObject& o) {
        if (o.name() == name && o.activeInHierarchy()) found = &o;
    });
    return found;
}

Vec2 CentreOf(const std::string& name) {
    engine::SceneManager::UpdateLayouts();
    engine::GameObject* o = Named(name);
    EXPECT_NE(o, nullptr) << name;
    return o ? o->WorldRect().Center() : Vec2{};
}

// Where player 2's choices sit on the screen: the choice grid turned half a turn,
// so A is at the top right, seen from player 1's side of the table.
struct TurnedSpot {
    int option;
    Vec2 world;
};
const TurnedSpot kPlayer2Choices[] = {{0, {400.5f, 184}}, {1, {139.5f, 184}}, {2, {400.5f, 66}}, {3, {139.5f, 66}}};

TEST_F(DuelPlayTest, ATapOnTheTurnedHalfReachesPlayerTwosControlAtThatSpot) {
    StartDuel(QuestionMode::Choice);
    const Vec2 away{270, 900};
    for (const TurnedSpot& spot : kPlayer2Choices) {
        engine::GameObject* hit = Input::PointerDown(1, spot.world);
        ASSERT_NE(hit, nullptr);
        EXPECT_EQ(hit->name(), "button" + std::string(1, "ABCD"[spot.option]) + "_2");
        Input::PointerUp(1, away); // lifted elsewhere: no answer
    }
    EXPECT_EQ(Value("text textMessage_2"), "");
    Vec2 right = kPlayer2Choices[RightOption()].world;
    Input::PointerDown(1, right);
    Input::PointerUp(1, right);
    EXPECT_EQ(Value("text textPlayer_2"), "Player2 (1/10)");
    EXPECT_EQ(Value("text textPlayer"), "Player1 (0/10)");
}

TEST_F(DuelPlayTest, TheTurnedKeypadMirrorsPlayerOnesKeypadThroughTheMiddle) {
    StartDuel(QuestionMode::Input);
    for (const char* key : {"key1", "key5", "key9", "keyDelete", "keySubmit"}) {
        Vec2 own = CentreOf(key), turned = CentreOf(std::string(key) + "_2");
        EXPECT_FLOAT_EQ(turned.x, 540 - own.x) << key;
        EXPECT_FLOAT_EQ(turned.y, 960 - own.y) << key;
    }
    Vec2 seven = CentreOf("key7_2");
    EXPECT_EQ(Input::PointerDown(1, seven)->name(), "key7_2");
    Input::PointerUp(1, seven);
    EXPECT_EQ(Value("text textMessage_2"), "7");
    EXPECT_EQ(Value("text textMessage"), "");
}

TEST_F(DuelPlayTest, TwoFingersDownAtOnceReachBothHalves) {
    for (int firstUp : {1, 2}) {
        SCOPED_TRACE(firstUp == 1 ? "player 1 lifts first" : "player 2 lifts first");
        StartDuel(QuestionMode::Choice);
        int before = QuestionNo();
        std::string wrong = std::string(1, "ABCD"[(RightOption() + 1) % 4]);
        Vec2 p1 = CentreOf("button" + wrong), p2 = CentreOf("button" + wrong + "_2");
        EXPECT_EQ(Input::PointerDown(1, p1)->name(), "button" + wrong);
        EXPECT_EQ(Input::PointerDown(2, p2)->name(), "button" + wrong + "_2");
        Input::PointerUp(firstUp, firstUp == 1 ? p1 : p2);
        Input::PointerUp(3 - firstUp, firstUp == 1 ? p2 : p1);
        // Both wrong: each half took its own finger, and the question moved on.
        EXPECT_EQ(Value("text textMessage"), "Incorrect!");
        EXPECT_EQ(Value("text textMessage_2"), "Incorrect!");
        EXPECT_EQ(QuestionNo(), before + 1);
    }
}

TEST_F(DuelPlayTest, BothQuitButtonsTappedInOneFrameRecordTheDuelOnce) {
    StartDuel(QuestionMode::Choice);
    WinGame(1);
    Vec2 quit1 = CentreOf("buttonFinishQuit"), quit2 = CentreOf("buttonFinishQuit_2");
    Input::PointerDown(1, quit1);
    Input::PointerDown(2, quit2);
    Input::PointerUp(1, quit1);
    Input::PointerUp(2, quit2);
    Ok("advance 0.05");
    EXPECT_EQ(Value("scene"), "DuelScene");
    EXPECT_EQ(Value("pref-string duelHistory_0"), "[23/12/2026 10:00]<br>Player1 vs Player2 (0 : 1)");
    EXPECT_EQ(Value("pref-string duelHistory_1"), "");
}

} // namespace
} // namespace kalova::testing
