/*
 * Requests rewarded videos from the engine's shared object, shows them and records an earned
 * reward in two flags. LoadRewardedAds has to run first, as it fetches the shared object and hooks
 * up the reward callback.
 */
#include "menu/AdsManagerScript.h"
#include "menu/ServiceSettings.h"
#include "ui/Texts.h"

namespace kalova {

AdsManagerScript* AdsManagerScript::Instance = nullptr;
engine::RewardedVideo* AdsManagerScript::rewardedAds = nullptr;

AdsManagerScript::AdsManagerScript() : googleRewardedID(settings::kRewardedAdUnitRelease) {}

void AdsManagerScript::Start() {
    // Start replaces the release unit set by the constructor, so isReleaseBuild must be changed
    // before Start runs.
    if (!isReleaseBuild) googleRewardedID = settings::kRewardedAdUnitTest;
}

void AdsManagerScript::OnDestroy() {
    // The shared video object outlives this controller; stop it calling into a dead one.
    if (rewardedAds && Instance == this) rewardedAds->onRewarded = nullptr;
    if (Instance == this) Instance = nullptr;
}

bool AdsManagerScript::IsRewardedAdsLoaded() const { return rewardedAds && rewardedAds->IsLoaded(); }

void AdsManagerScript::LoadRewardedAds() {
    if (IsRewardedAdsLoaded()) return;
    rewardedAds = &engine::RewardedVideo::Current();
    rewardedAds->onRewarded = [this] { HandleOnAdRewarded(); };
    rewardedAds->Load(googleRewardedID);
}

void AdsManagerScript::ShowRewardedAds() {
    if (!rewardedAds) return;
    if (rewardedAds->IsLoaded()) {
        rewardedAds->captions = {ui::T("video_title"), ui::T("video_hint")};
        rewardedAds->Show();
        return;
    }
    // No video is ready, so this call only requests one; showing it takes another call once it has
    // loaded.
    LoadRewardedAds();
}

void AdsManagerScript::HandleOnAdRewarded() {
    IsRewardedAds = true;
    IsRewardedAdsDisplayed = true;
}

} // namespace kalova
