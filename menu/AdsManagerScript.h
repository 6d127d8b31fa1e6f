#pragma once
// The rewarded video of the main menu: requests videos, plays them, and
// raises two flags when a viewer earned a reward; the menu hands it out.
#include <string>
#include "engine/GameObject.h"
#include "engine/RewardedVideo.h"

namespace kalova {

class AdsManagerScript : public engine::ComponentOf<AdsManagerScript> {
public:
    static AdsManagerScript* Instance;
    // The service's shared rewarded-video object; empty until the first load request.
    static engine::RewardedVideo* rewardedAds;

    bool isReleaseBuild = true;
    std::string googleRewardedID;
    bool IsRewardedAds = false;
    bool IsRewardedAdsDisplayed = false;

    AdsManagerScript();
    void Awake() override { Instance = this; }
    void Start() override;
    void OnDestroy() override;

    bool IsRewardedAdsLoaded() const;
    void LoadRewardedAds();
    void ShowRewardedAds();
    void HandleOnAdRewarded();
};

} // namespace kalova
