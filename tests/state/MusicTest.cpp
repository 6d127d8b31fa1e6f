// The background music holder and the speaker button across scene loads.
#include <gtest/gtest.h>
#include "engine/Image.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "menu/MenuScene.h"
#include "state/GameMusic.h"
#include "state/SharedObjects.h"
#include "tests/support/ScreenTest.h"

using namespace kalova;
using engine::SceneManager;

namespace {

// Runs the real menu scene next to a bare scene that adds its own shared objects, to check that
// one music holder survives scene loads and that the speaker button controls it. The tests tap by
// object name, then compare the music setting, the button's picture and the playing source, which
// must agree.
class MusicTest : public kalova::testing::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        // The menu at position 0 and a second scene that brings its own holder.
        SceneManager::SetBuildList({{"MenuScene", BuildMenuScene}, {"Other", [] { AddSharedObjects(); }}});
        Load("MenuScene");
    }
    static int Holders() {
        int n = 0;
        SceneManager::ForEachObject([&](engine::GameObject& o) { n += o.GetComponent<GameMusic>() != nullptr; });
        return n;
    }
    // Returns an empty string when the scene has no such button; a button that is found must carry
    // an image.
    static std::string SpeakerPicture() {
        std::string sprite;
        SceneManager::ForEachObject([&](engine::GameObject& o) {
            if (o.name() == "buttonMusic") sprite = o.GetComponent<engine::Image>()->sprite();
        });
        return sprite;
    }
};

TEST_F(MusicTest, OneHolderLivesThroughSceneLoadsAndKeepsPlaying) {
    GameMusic* first = GameMusic::instance;
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(first->Source()->isPlaying());
    Load("Other");
    Ok("advance 0.1");
    EXPECT_EQ(Holders(), 1);
    EXPECT_EQ(GameMusic::instance, first) << "the first holder stays, the new copy goes";
    EXPECT_TRUE(first->Source()->isPlaying());
}

TEST_F(MusicTest, TheSpeakerSwitchesTheMusicAndShowsItsStateOnReturn) {
    Ok("tap buttonMusic");
    EXPECT_EQ(Value("music"), "off");
    EXPECT_EQ(SpeakerPicture(), "Images/SpeakerOff");
    EXPECT_FALSE(GameMusic::instance->Source()->isPlaying());
    // Leaving and returning builds a new button, so its picture has to come from the kept music
    // state and not from the earlier tap.
    Load("Other");
    Load("MenuScene");
    EXPECT_EQ(SpeakerPicture(), "Images/SpeakerOff");
    Ok("tap buttonMusic");
    EXPECT_EQ(Value("music"), "on");
    EXPECT_EQ(SpeakerPicture(), "Images/SpeakerOn");
    EXPECT_TRUE(GameMusic::instance->Source()->isPlaying());
}

} // namespace
