/*
 * Plays a stand-alone rewarded clip drawn with the engine's own objects. Load starts a timer,
 * IsLoaded turns true once it has run out, and Show uses up the loaded video and builds the panel.
 * VideoClip then counts down in Update and calls finished, which pays the reward through
 * onRewarded; closing early skips that call. The flags requested_ and playing_ carry the state
 * between these steps. Service holds the implementation in use.
 */
#include <cmath>
#include "engine/Button.h"
#include "engine/EscapeAction.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Platform.h"
#include "engine/RewardedVideo.h"
#include "engine/SceneManager.h"
#include "engine/Text.h"
#include "engine/Time.h"

namespace engine {
namespace {

// The clip on screen: a full-screen panel that counts down and pays out at its end.
class VideoClip : public ComponentOf<VideoClip> {
public:
    // A moment on the Time::unscaledTime clock, not a duration.
    double endsAt = 0;
    double clipSeconds = 5;
    Text* countdown = nullptr;
    GameObject* ball = nullptr;
    std::function<void()> finished;

    void Update() override {
        double left = endsAt - Time::unscaledTime;
        // Rounded up, so 4.2 seconds left shows 5, and 0 appears only once the clip is over.
        if (countdown) countdown->SetText(std::to_string(int(std::ceil(std::max(0.0, left)))));
        if (ball) {
            // A bouncing ball keeps the clip alive on screen.
            double t = clipSeconds - left;
            // Starts at 60, moves 180 a second and wraps after 360: at 1 second x is 240, at 2
            // seconds it is 60 again. Below, y stays between 240 and 420, within the stage's 220
            // to 640.
            float x = float(60 + std::fmod(t * 180, 360));
            float y = float(420 - std::abs(std::sin(t * 3.2)) * 180);
            ball->SetRect({x, y, 60, 60});
        }
        SceneManager::MarkDirty();
        if (left <= 0) {
            // Taken out of the component before its object is destroyed, so the callback can still
            // run afterwards.
            auto done = std::move(finished);
            SceneManager::Destroy(gameObject());
            if (done) done();
        }
    }
};

class LocalRewardedVideo : public RewardedVideo {
public:
    LocalRewardedVideo(double loadSeconds, double clipSeconds) : loadSeconds_(loadSeconds), clipSeconds_(clipSeconds) {}

    void Load(const std::string& adUnitId) override {
        // A second request before the video is shown does not restart the timer.
        if (requested_) return;
        requested_ = true;
        readyAt_ = Time::unscaledTime + loadSeconds_;
        Log::Write("Rewarded video: loading for ad unit " + adUnitId);
    }
    // Show clears requested_, so the next video may be requested while a clip plays, but it does
    // not count as loaded until that clip ends.
    bool IsLoaded() override { return requested_ && Time::unscaledTime >= readyAt_ && !playing_; }
    void Show() override {
        if (!IsLoaded()) return;
        requested_ = false; // a shown video is used up
        playing_ = true;
        Play();
    }

private:
    void Play() {
        GameObject& panel = SceneManager::CreateObject("panelRewardedVideo");
        // The panel has to outlast a scene change: if it went without finished or the close
        // listener running, playing_ would stay true and no later video would count as loaded.
        SceneManager::DontDestroyOnLoad(panel);
        panel.SetRect({0, 0, kLogicalWidth, kLogicalHeight});
        panel.AddComponent<Image>(Color::Hex(0x101426));
        GameObject& stage = panel.AddChild("Video Stage");
        stage.SetRect({30, 220, kLogicalWidth - 60, 420});
        stage.AddComponent<Image>(Color::Hex(0x24306B), 24);
        GameObject& ball = panel.AddChild("Video Ball");
        ball.SetRect({60, 420, 60, 60});
        ball.AddComponent<Image>(Color::Hex(0xF2B705), 30).raycastTarget = false;
        GameObject& title = panel.AddChild("Video Title");
        title.SetRect({30, 120, kLogicalWidth - 60, 80});
        auto& titleText = title.AddComponent<Text>(captions.title);
        titleText.color = Color::Hex(0xFFFFFF);
        titleText.fontSize = 34;
        titleText.bold = true;
        GameObject& count = panel.AddChild("textVideoCountdown");
        count.SetRect({kLogicalWidth / 2 - 60, 690, 120, 120});
        count.AddComponent<Image>(Color::Hex(0x2F6FDE), 60).raycastTarget = false;
        auto& countText = count.AddComponent<Text>(std::to_string(int(clipSeconds_)));
        countText.color = Color::Hex(0xFFFFFF);
        countText.fontSize = 56;
        countText.bold = true;
        GameObject& hint = panel.AddChild("Video Hint");
        hint.SetRect({30, 830, kLogicalWidth - 60, 60});
        auto& hintText = hint.AddComponent<Text>(captions.hint);
        hintText.color = Color::Hex(0xC8D0F0);
        hintText.fontSize = 22;
        GameObject& close = panel.AddChild("buttonCloseVideo");
        close.SetRect({kLogicalWidth - 90, 24, 66, 66});
        close.AddComponent<Image>(Color::Hex(0xFFFFFF, 60), 33);
        auto& closeText = close.AddChild("textCloseVideo").AddComponent<Text>("X");
        closeText.gameObject().SetRect({0, 0, 66, 66});
        closeText.color = Color::Hex(0xFFFFFF);
        closeText.fontSize = 30;
        closeText.bold = true;
        auto& clip = panel.AddComponent<VideoClip>();
        clip.endsAt = Time::unscaledTime + clipSeconds_;
        clip.clipSeconds = clipSeconds_;
        // Both pointers lead to objects under the same panel as the clip.
        clip.countdown = &countText;
        clip.ball = &ball;
        clip.finished = [this] {
            // Cleared before the reward is paid, so a handler already finds the clip over.
            playing_ = false;
            if (onRewarded) onRewarded();
        };
        // Closing early (its button or Escape) ends the clip without the reward.
        auto& closeButton = close.AddComponent<Button>();
        // Does not call finished, so nothing is paid. The video is used up all the same, and
        // another needs a new Load.
        closeButton.AddListener([this, &panel] {
            playing_ = false;
            SceneManager::Destroy(panel);
        });
        // Goes through the button's click, so both ways of closing share one listener.
        panel.AddComponent<EscapeAction>([&closeButton] { closeButton.Click(); });
    }

    double loadSeconds_, clipSeconds_;
    bool requested_ = false;
    bool playing_ = false;
    double readyAt_ = 0;
};

// Never has a video, so Show does nothing and onRewarded is not called.
class OfflineRewardedVideo : public RewardedVideo {
public:
    void Load(const std::string&) override {}
    bool IsLoaded() override { return false; }
    void Show() override {}
};

std::unique_ptr<RewardedVideo>& Service() {
    static std::unique_ptr<RewardedVideo> service = MakeLocalRewardedVideo();
    return service;
}

} // namespace

std::unique_ptr<RewardedVideo> MakeLocalRewardedVideo(double loadSeconds, double clipSeconds) {
    return std::make_unique<LocalRewardedVideo>(loadSeconds, clipSeconds);
}

std::unique_ptr<RewardedVideo> MakeOfflineRewardedVideo() { return std::make_unique<OfflineRewardedVideo>(); }

RewardedVideo& RewardedVideo::Current() { return *Service(); }
void RewardedVideo::SetCurrent(std::unique_ptr<RewardedVideo> service) {
    // Null brings back the local service, so Current can dereference without a check.
    Service() = service ? std::move(service) : MakeLocalRewardedVideo();
}

} // namespace engine
