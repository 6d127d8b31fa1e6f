// The one loop in real time: what it sleeps through, what wakes it, and what
// reaches the screen, read from the frames it presented.
#include "engine/GameLoop.h"
#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <set>
#include <thread>
#include "engine/LoopWake.h"
#include "engine/PresentedFrame.h"
#include "engine/Rigidbody.h"
#include "engine/SceneManager.h"
#include "engine/Text.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/WallClock.h"

using namespace engine;

namespace {

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// "Correct!" for half a second, as the play screens show a verdict.
class Verdict : public ComponentOf<Verdict> {
public:
    Text* text = nullptr;
    Routine Show() {
        text->SetText("Correct!");
        co_await WaitSeconds{0.5};
        text->SetText("");
    }
};

// A score that drops at every fixed step, as the single-player run's does.
class Drain : public ComponentOf<Drain> {
public:
    Text* text = nullptr;
    int score = 100000;
    void FixedUpdate() override { text->SetText(std::to_string(score -= 2)); }
};

class GameLoopTest : public ::testing::Test {
protected:
    void SetUp() override {
        SceneManager::SetBuildList({{"Empty", [] {}}});
        SceneManager::LoadSceneNow("Empty");
        PresentedFrame::SetRecording(true);
        shown = &SceneManager::CreateObject("textMessage").AddComponent<Text>("");
    }
    void TearDown() override {
        SceneManager::Shutdown();
        PresentedFrame::Reset();
    }
    std::string Drawn() {
        auto texts = PresentedFrame::TextsOf("textMessage");
        return texts.empty() ? "(not drawn)" : texts.front();
    }
    Text* shown = nullptr;
};

TEST_F(GameLoopTest, ADatagramDuringALongSleepIsHandledAtOnceAndItsMessageDrawnForHalfASecond) {
    auto& verdict = shown->gameObject().AddComponent<Verdict>();
    verdict.text = shown;
    std::atomic<bool> arrived = false;
    int poller = GameLoop::AddPoller([&] {
        if (arrived.exchange(false)) verdict.StartRoutine(verdict.Show());
    });
    auto start = Clock::now();
    // Arrives while the still screen sleeps towards its idle wake a second away.
    std::thread network([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        arrived = true;
        LoopWake::Wake();
    });
    double firstDrawn = -1, lastDrawn = -1;
    GameLoop::Run({[&] {
                       if (Drawn() == "Correct!") {
                           if (firstDrawn < 0) firstDrawn = SecondsSince(start);
                           lastDrawn = SecondsSince(start);
                       }
                       return firstDrawn >= 0 && Drawn() == "";
                   },
                   3.0,
                   {}});
    network.join();
    GameLoop::RemovePoller(poller);
    ASSERT_GE(firstDrawn, 0) << "the message never reached the screen";
    EXPECT_LT(firstDrawn, 0.4 + GameLoop::kIdleWake / 2) << "handled at the idle wake, not when it arrived";
    EXPECT_EQ(Drawn(), "") << "and it goes again";
    EXPECT_GT(SecondsSince(start) - firstDrawn, 0.45) << "on screen for its whole half second";
    EXPECT_GE(lastDrawn, firstDrawn);
}

TEST_F(GameLoopTest, AStepThatChangesThePictureIsDrawnAtEveryStep) {
    auto& drain = shown->gameObject().AddComponent<Drain>();
    drain.text = shown;
    std::set<std::string> seen;
    long before = GameLoop::ChangedFrames();
    GameLoop::Run({[&] {
                       seen.insert(Drawn());
                       return false;
                   },
                   0.5,
                   {}});
    // 25 steps in half a second; a loop that slept between changes would show one or two of them.
    EXPECT_GE(seen.size(), 12u);
    EXPECT_LE(GameLoop::ChangedFrames() - before, long(0.5 * 60) + 2) << "at most one drawing a frame";
}

TEST_F(GameLoopTest, ABodyMovingOnEveryThirdStepWakesTheLoopOnlyForItsMoves) {
    GameObject& prop = SceneManager::CreateObject("prop");
    prop.AddComponent<Transform>(Vec3{}, Vec2{1, 1});
    auto& body = prop.AddComponent<Rigidbody>();
    body.velocity = {1, 0, 0};
    body.stepsPerMove = 3;
    GameLoop::Run({{}, 0.1, {}}); // settled: a step between two moves has shown nothing
    const long frames = Time::frameCount, drawn = GameLoop::ChangedFrames();
    const double x = prop.GetComponent<Transform>()->position().x;
    GameLoop::Run({{}, 0.6, {}});
    const long moves = GameLoop::ChangedFrames() - drawn;
    EXPECT_GT(prop.GetComponent<Transform>()->position().x, x + 0.3) << "it went on moving in real time";
    EXPECT_GE(moves, 3);
    // A loop woken for every step would run three frames a move; one frame may be the run's last look.
    EXPECT_LE(Time::frameCount - frames, moves + 1) << "frames run that drew nothing";
}

TEST_F(GameLoopTest, APollerKeepsItsOwnStateFromFrameToFrameAndMayRemoveItself) {
    int seen = 0, id = 0;
    id = GameLoop::AddPoller([calls = 0, &seen, &id]() mutable {
        seen = ++calls;
        if (calls == 3) GameLoop::RemovePoller(id);
    });
    for (int i = 0; i < 5; ++i) GameLoop::Frame(GameLoop::kFrame);
    EXPECT_EQ(seen, 3) << "a poller that counts its calls (as one that asks every so often does) counts each";
}

TEST_F(GameLoopTest, TheSleepTheLoopChoseIsGameTimeButAStallIsNot) {
    auto& verdict = shown->gameObject().AddComponent<Verdict>();
    verdict.text = shown;
    verdict.StartRoutine(verdict.Show());
    auto start = Clock::now();
    GameLoop::Run({[&] { return shown->text().empty(); }, 3.0, {}});
    EXPECT_NEAR(SecondsSince(start), 0.5, 0.25) << "the half second is slept through in one piece and ends on time";

    WallClock::SetNow(0);
    double gameTime = Time::time;
    GameLoop::Frame(60.0); // a minute stalled (a suspended machine)
    EXPECT_NEAR(Time::time - gameTime, GameLoop::kMaxFrameDelta, 1e-9);
    EXPECT_EQ(WallClock::Now(), 60) << "the wall clock still tells the real time";
}

} // namespace
