#pragma once
// The rewarded-video service: load a video for an ad unit, ask whether one is
// ready, play it. The reward notification comes only when a video was watched
// to its end. Here the built-in provider plays a short clip inside the game;
// the offline one never loads, as on a device without network.
#include <functional>
#include <memory>
#include <string>

namespace engine {

class RewardedVideo {
public:
    virtual ~RewardedVideo() = default;
    virtual void Load(const std::string& adUnitId) = 0;
    virtual bool IsLoaded() = 0;
    virtual void Show() = 0;
    // Called when a viewer earned the reward; set again on every load request.
    std::function<void()> onRewarded;
    // The words a played clip shows, in the player's language.
    struct Captions {
        std::string title = "Sponsored video";
        std::string hint = "Watch to the end for your reward";
    } captions;

    static RewardedVideo& Current();
    static void SetCurrent(std::unique_ptr<RewardedVideo> service);
};

// Loads after `loadSeconds` of real time and plays a clip of `clipSeconds`
// with a visible countdown and a close button.
std::unique_ptr<RewardedVideo> MakeLocalRewardedVideo(double loadSeconds = 1.5, double clipSeconds = 5);
std::unique_ptr<RewardedVideo> MakeOfflineRewardedVideo();

} // namespace engine
