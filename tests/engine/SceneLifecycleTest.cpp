// Scenes, objects and components: what a screen relies on from the engine.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "engine/Button.h"
#include "engine/GameLoop.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"

using namespace engine;

namespace {

// Logs each life-cycle call as "id.Method" into one shared list, so that the order of calls across
// objects and scenes can be compared as a whole. The fixture registers two small scenes, loads the
// first and steps the loop by frames. Tests clear the list just before the action they look at.
// Listeners, the log sink and the time scale are global state that a test must put back itself.
std::vector<std::string> calls;

class Recorder : public ComponentOf<Recorder> {
public:
    std::string id;
    void Awake() override { calls.push_back(id + ".Awake"); }
    void OnEnable() override { calls.push_back(id + ".OnEnable"); }
    void Start() override { calls.push_back(id + ".Start"); }
    void Update() override { calls.push_back(id + ".Update"); }
    void OnDisable() override { calls.push_back(id + ".OnDisable"); }
    void OnDestroy() override { calls.push_back(id + ".OnDestroy"); }
};

class StepCounter : public ComponentOf<StepCounter> {
public:
    int steps = 0;
    void FixedUpdate() override { ++steps; }
};

Recorder& AddRecorder(GameObject& o, const std::string& id) {
    auto& r = o.AddComponent<Recorder>();
    // The id is set only after AddComponent returns, yet the tests expect "a.Awake". Awake must
    // therefore wait until the scene's builder is done; called from within AddComponent it would
    // be logged with an empty id.
    r.id = id;
    return r;
}

class SceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The list outlives the fixture, so it is emptied before the load below, whose own calls
        // the first test reads.
        calls.clear();
        GameLoop::Reset();
        SceneManager::SetBuildList({
            {"First", [] { AddRecorder(SceneManager::CreateObject("a"), "a"); }},
            {"Second",
             [] {
                 GameObject& hidden = SceneManager::CreateObject("hidden");
                 AddRecorder(hidden, "h");
                 // Hidden while the scene is still being built, before it could wake, so "h" logs
                 // nothing until a test shows it.
                 hidden.SetActive(false);
                 AddRecorder(SceneManager::CreateObject("b"), "b");
             }},
        });
        SceneManager::LoadSceneNow("First");
    }
    void TearDown() override { SceneManager::Shutdown(); }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) GameLoop::Frame(1.0 / 60);
    }
};

TEST_F(SceneTest, ComponentsWakeEnableAndStartBeforeTheirFirstFrame) {
    EXPECT_EQ(calls, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.Start"}));
    // The three calls above came from the load alone; the first frame then adds the Update.
    Frames(1);
    EXPECT_EQ(calls.back(), "a.Update");
}

TEST_F(SceneTest, LoadingReplacesTheSceneAtTheEndOfTheFrameAndTellsListeners) {
    std::vector<std::string> loaded;
    // The listener holds a reference to the local list, so it has to be removed before the test
    // ends.
    int id = SceneManager::AddSceneLoadedListener(
        [&](const std::string& name, int index) { loaded.push_back(name + "@" + std::to_string(index)); });
    calls.clear();
    SceneManager::LoadScene("Second");
    EXPECT_EQ(SceneManager::ActiveSceneName(), "First") << "a load waits for the end of the frame";
    Frames(1);
    SceneManager::RemoveSceneLoadedListener(id);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Second");
    // The index is the scene's position in the build list, counted from 0.
    EXPECT_EQ(SceneManager::ActiveSceneIndex(), 1);
    EXPECT_EQ(loaded, (std::vector<std::string>{"Second@1"}));
    // The old scene's object is torn down; the hidden object sleeps until it is shown.
    std::vector<std::string> expected{"a.Update", "a.OnDisable", "a.OnDestroy", "b.Awake", "b.OnEnable", "b.Start"};
    // The old scene still gets its Update in the frame that replaces it. The new one is started at
    // the end of that frame and has no Update yet.
    EXPECT_EQ(calls, expected);
    calls.clear();
    SceneManager::ForEachObject([](GameObject& o) {
        if (o.name() == "hidden") o.SetActive(true);
    });
    // Showing the object wakes and enables it at once, but no Start is logged, as no frame has run
    // since.
    EXPECT_EQ(calls, (std::vector<std::string>{"h.Awake", "h.OnEnable"}));
}

TEST_F(SceneTest, AnUnknownSceneLogsOneLineAndTheSceneStays) {
    std::vector<std::string> lines;
    Log::SetSink([&](const std::string& l) { lines.push_back(l); });
    SceneManager::LoadScene("SingleScene");
    Frames(1);
    // The sink refers to the local lines, so it is taken out before they go away, and before an
    // assertion can leave the test.
    Log::SetSink(nullptr);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "First");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("SingleScene"), std::string::npos);
}

TEST_F(SceneTest, KeptObjectsSurviveLoadsAndDestroyingWaitsForTheEndOfTheFrame) {
    GameObject& kept = SceneManager::CreateObject("kept");
    SceneManager::DontDestroyOnLoad(kept);
    SceneManager::LoadSceneNow("Second");
    EXPECT_NE(SceneManager::FindWithTag(""), nullptr);
    int seen = 0;
    // Adds one for each match, so a lost object gives 0 and a duplicated one 2.
    SceneManager::ForEachObject([&](GameObject& o) { seen += o.name() == "kept"; });
    EXPECT_EQ(seen, 1);

    // The scene's builder made this object during the load and handed out no reference, so it is
    // looked up by name.
    GameObject& b = *[] {
        GameObject* found = nullptr;
        SceneManager::ForEachObject([&](GameObject& o) {
            if (o.name() == "b") found = &o;
        });
        return found;
    }();
    calls.clear();
    SceneManager::Destroy(b);
    EXPECT_TRUE(calls.empty()) << "destroying is deferred";
    Frames(1);
    // Exactly these two calls: an object marked for destruction during a frame's gap gets no
    // further Update.
    EXPECT_EQ(calls, (std::vector<std::string>{"b.OnDisable", "b.OnDestroy"}));
}

TEST_F(SceneTest, CopiesOfATemplateStartWithoutItsRunTimeListeners) {
    GameObject& original = SceneManager::CreateObject("template");
    original.MarkTemplate();
    original.SetActive(false);
    auto& button = original.AddComponent<Button>();
    int clicks = 0;
    // Added in code to the original, so this is the listener the copy must not carry over. The
    // child added below must be copied.
    button.AddListener([&] { ++clicks; });
    original.AddChild("Text Level");

    GameObject& copy = SceneManager::Instantiate(original, nullptr);
    // The original was hidden, so the copy is switched on before it is clicked.
    copy.SetActive(true);
    EXPECT_FALSE(copy.isTemplate());
    ASSERT_NE(copy.FindChild("Text Level"), nullptr);
    // Clicking the copy would raise the counter through the captured reference if the listener had
    // been copied.
    copy.GetComponent<Button>()->Click();
    EXPECT_EQ(clicks, 0);
}

TEST_F(SceneTest, FixedStepsFollowTheScaledGameClock) {
    auto& counter = SceneManager::CreateObject("steps").AddComponent<StepCounter>();
    // 60 frames of 1/60 s make 1 s, and 1 / 0.02 = 50 steps. Steps are thus fewer than frames, and
    // some frames run none.
    Frames(60);
    EXPECT_EQ(counter.steps, 50) << "one second of 1/60 s frames is fifty 0.02 s steps";
    Time::timeScale = 0;
    Frames(60);
    // Put back here because TearDown in this fixture leaves the time scale alone.
    Time::timeScale = 1;
    EXPECT_EQ(counter.steps, 50) << "a time scale of 0 stops fixed steps";
}

} // namespace
