// Each lobby colour carries a shape of its own while shapes are on; once
// colours repeat the player's number takes the shape's place; the option
// turns the shapes off.
#include <gtest/gtest.h>
#include "engine/Image.h"
#include "engine/SceneManager.h"
#include "tests/multi/LobbyFixture.h"
#include "ui/AnswerShapes.h"

namespace kalova::testing {
namespace {

class LobbyShapes : public LobbyFixture {
protected:
    // The shape a row's colour chip shows, "" when it shows none.
    std::string ShapeOf(int row) {
        const std::string chip = "playerRow" + std::to_string(row) + "/colorButton/Shape";
        if (Value("visible " + chip) != "true") return "";
        std::string sprite;
        const std::string rowName = "playerRow" + std::to_string(row);
        engine::SceneManager::ForEachObject([&](engine::GameObject& o) {
            if (o.name() == "Shape" && o.parent() && o.parent()->parent() && o.parent()->parent()->name() == rowName)
                sprite = o.GetComponent<engine::Image>()->sprite();
        });
        return sprite;
    }
};

TEST_F(LobbyShapes, EveryColourHasItsShapeUntilNumbersTakeOver) {
    HostGame("Ann");
    JoinPeer("Ben");
    JoinPeer("Cid");
    // Blue, green and yellow: the second, third and fourth of the six colours.
    EXPECT_EQ(ShapeOf(0), ui::ShapeSprite(1));
    EXPECT_EQ(ShapeOf(1), ui::ShapeSprite(2));
    EXPECT_EQ(ShapeOf(2), ui::ShapeSprite(3));

    Ok("type inputMaxPlayers 8");
    for (int i = 3; i <= 7; ++i) JoinPeer("P" + std::to_string(i));
    ASSERT_EQ(Value("visible playerRow0/textMark"), "true");
    EXPECT_EQ(ShapeOf(0), "") << "the number shows instead";
}

TEST_F(LobbyShapes, TheOptionTurnsThemOff) {
    Ok("set-pref-int HideShapes 1");
    HostGame("Ann");
    JoinPeer("Ben");
    EXPECT_EQ(ShapeOf(0), "");
    EXPECT_EQ(ShapeOf(1), "");
}

} // namespace
} // namespace kalova::testing
