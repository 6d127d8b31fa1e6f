#pragma once
// The outside addresses and service ids of this build, in one place.
namespace kalova::settings {

constexpr const char* kStoreUrl = "https://play.example.com/store/apps/dev?id=KalovaGames";
constexpr const char* kSocialUrl = "https://social.example.com/kalovagame";
constexpr const char* kWebsiteUrl = "https://kalova.example.com/";
// The privacy policy ships with the game (assets/Pages/privacy.html).
constexpr const char* kPrivacyPage = "Pages/privacy.html";

constexpr const char* kRewardedAdUnitRelease = "pub-4417206385913062/7302185936";
constexpr const char* kRewardedAdUnitTest = "pub-0000000000000000/1000000001";
constexpr const char* kLeaderboardId = "CgkIkalova0EAIQAQ";

} // namespace kalova::settings
