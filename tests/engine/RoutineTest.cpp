// Timed routines wait on the game clock and end with their owner.
#include <gtest/gtest.h>
#include <vector>
#include "engine/GameLoop.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"

using namespace engine;

namespace {

// Records in a vector each step its coroutines reach, so a test can tell from the entries when a
// routine ran. The fixture puts one such component into an empty scene and drives the game loop by
// hand at 60 frames a second. Nothing advances between calls to Run, which makes each wait exact.
class Ticker : public ComponentOf<Ticker> {
public:
    std::vector<int> ticks;
    // Pushes before each wait and -1 after the last one, so Count(3) gives 0 at once, 1 and 2
    // after one and two seconds, and -1 after three.
    Routine Count(int n) {
        for (int i = 0; i < n; ++i) {
            ticks.push_back(i);
            co_await WaitSeconds{1};
        }
        ticks.push_back(-1);
    }
    Routine EveryFrame() {
        for (;;) {
            ticks.push_back(Time::frameCount);
            co_await NextFrame{};
        }
    }
};

class RoutineTest : public ::testing::Test {
protected:
    void SetUp() override {
        SceneManager::SetBuildList({{"Empty", [] {}}});
        SceneManager::LoadSceneNow("Empty");
        ticker = &SceneManager::CreateObject("ticker").AddComponent<Ticker>();
    }
    void TearDown() override {
        // The scale is global and would otherwise stay at 0 for later tests if one stopped early.
        Time::timeScale = 1;
        SceneManager::Shutdown();
    }
    static void Run(double seconds) {
        // Adding 0.5 rounds to the nearest frame; a product just under 3 would otherwise be cut to
        // 2 frames.
        for (int i = 0; i < int(seconds * 60 + 0.5); ++i) GameLoop::Frame(1.0 / 60);
    }
    Ticker* ticker = nullptr;
};

TEST_F(RoutineTest, RunsUntilItsFirstWaitAtOnceThenOnceASecond) {
    ticker->StartRoutine(ticker->Count(3));
    EXPECT_EQ(ticker->ticks, (std::vector<int>{0}));
    Run(2.0);
    EXPECT_EQ(ticker->ticks, (std::vector<int>{0, 1, 2}));
    Run(1.0);
    EXPECT_EQ(ticker->ticks, (std::vector<int>{0, 1, 2, -1}));
}

TEST_F(RoutineTest, ATimeScaleOfZeroFreezesIt) {
    ticker->StartRoutine(ticker->Count(3));
    Time::timeScale = 0;
    Run(5.0);
    EXPECT_EQ(ticker->ticks, (std::vector<int>{0}));
    Time::timeScale = 1;
    // The five frozen seconds count for nothing: the routine still needs a full second of game
    // time to reach 1.
    Run(1.0);
    EXPECT_EQ(ticker->ticks, (std::vector<int>{0, 1}));
}

TEST_F(RoutineTest, EndsWhenItsOwnerIsDestroyedOrHidden) {
    ticker->StartRoutine(ticker->EveryFrame());
    Run(3.0 / 60);
    size_t seen = ticker->ticks.size();
    // One entry from the start itself and one from each of the three frames.
    EXPECT_EQ(seen, 4u);
    ticker->gameObject().SetActive(false);
    Run(3.0 / 60);
    EXPECT_EQ(ticker->ticks.size(), seen) << "hiding the object stops its routines";
    ticker->gameObject().SetActive(true);
    // The new routine is waiting when its owner is destroyed. Three seconds is well past the end
    // of that wait, so a routine left behind would be resumed here.
    ticker->StartRoutine(ticker->Count(100));
    SceneManager::Destroy(ticker->gameObject());
    Run(3.0); // must neither resume nor crash
}

} // namespace
