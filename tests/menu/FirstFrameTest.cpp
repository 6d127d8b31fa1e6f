// The window's first frame: the menu's page and title on their own, each where
// the whole menu has it, and the whole menu in the frame after.
#include <gtest/gtest.h>
#include <algorithm>
#include <cctype>
#include <regex>
#include <string>
#include <vector>
#include "engine/Canvas.h"
#include "engine/GameLoop.h"
#include "engine/Platform.h"
#include "engine/PresentedFrame.h"
#include "engine/SceneManager.h"
#include "tests/support/ScreenTest.h"

namespace kalova::testing {
namespace {

// Every call a frame makes, as text, in order.
class RecordingCanvas : public engine::NullCanvas {
public:
    std::vector<std::string> calls;
    std::string letters; // every text drawn, run after run
    size_t texts = 0, images = 0;

    void FillRect(const engine::Rect& r, engine::Color c, float radius) override {
        calls.push_back("fill " + Box(r) + Hex(c) + " " + std::to_string(radius));
    }
    void DrawImage(const std::string& path, const engine::Rect& r, engine::Color c, bool) override {
        calls.push_back("image " + path + Box(r) + Hex(c));
        ++images;
    }
    void DrawText(const std::string& text, const engine::Rect& r, const engine::TextStyle& style, engine::Color c,
                  bool) override {
        calls.push_back("text " + text + Box(r) + Hex(c) + (style.bold ? " bold" : ""));
        letters += text;
        ++texts;
    }

private:
    static std::string Box(const engine::Rect& r) {
        return " @" + std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.w) + "x" +
               std::to_string(r.h) + " ";
    }
    static std::string Hex(engine::Color c) {
        return std::to_string(c.r) + "." + std::to_string(c.g) + "." + std::to_string(c.b) + "." + std::to_string(c.a);
    }
};

// A window that records what each frame drew.
class RecordingWindow : public engine::Platform {
public:
    bool PumpEvents(double) override { return true; }
    engine::Canvas& BeginFrame() override {
        frame = RecordingCanvas{};
        return frame;
    }
    void EndFrame() override {}
    bool SaveScreenshot(const std::string&) override { return false; }
    double Seconds() override { return 0; }
    RecordingCanvas frame;
};

class FirstFrame : public ScreenTest {
protected:
    void TearDown() override {
        engine::GameLoop::SetPlatform(nullptr, false);
        engine::PresentedFrame::SetRecording(false);
        ScreenTest::TearDown();
    }
};

TEST_F(FirstFrame, ShowsThePageAndTitleWhereTheWholeMenuHasThemThenTheWholeMenu) {
    Load("MenuScene");
    RecordingCanvas first, whole;
    ASSERT_TRUE(engine::SceneManager::DrawFirst(first));
    EXPECT_TRUE(engine::SceneManager::TakeDirty()) << "the whole menu must follow in the next frame";
    ASSERT_FALSE(engine::SceneManager::DrawFirst(whole)) << "only the program's first frame is drawn in part";
    engine::SceneManager::Draw(whole);

    // The title in its small capitals (its markup aside), and nothing else to read.
    std::string title = std::regex_replace(Value("text textTitle"), std::regex("<[^>]*>"), "");
    std::transform(title.begin(), title.end(), title.begin(), [](unsigned char c) { return char(std::toupper(c)); });
    EXPECT_EQ(first.letters, title);
    EXPECT_EQ(first.images, 0u);
    for (const std::string& call : first.calls)
        EXPECT_NE(std::find(whole.calls.begin(), whole.calls.end(), call), whole.calls.end())
            << call << ": the whole menu draws nothing like it";
    EXPECT_EQ(first.calls.front(), whole.calls.front()) << "the page comes first, under everything";
    EXPECT_GT(whole.texts, 10u);
    EXPECT_GT(whole.images, 10u);

    // A later screen of the same program is drawn whole from its first frame on.
    engine::SceneManager::LoadSceneNow("MenuScene");
    RecordingCanvas again;
    EXPECT_FALSE(engine::SceneManager::DrawFirst(again));
}

// The driver's `until drawn` reads what the last frame showed: the title's frame alone must not
// count as the menu being on screen.
TEST_F(FirstFrame, TheMenuCountsAsDrawnOnlyOnceItIsWhole) {
    Load("MenuScene");
    RecordingWindow window;
    engine::GameLoop::SetPlatform(&window, true);
    engine::PresentedFrame::SetRecording(true);
    engine::SceneManager::MarkDirty();
    engine::GameLoop::Frame(engine::GameLoop::kFrame);
    EXPECT_EQ(window.frame.images, 0u);
    EXPECT_TRUE(engine::PresentedFrame::TextsOf("textSingle").empty());
    engine::GameLoop::Frame(engine::GameLoop::kFrame);
    EXPECT_GT(window.frame.images, 10u);
    EXPECT_FALSE(engine::PresentedFrame::TextsOf("textSingle").empty());
}

} // namespace
} // namespace kalova::testing
