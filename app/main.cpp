// The Kalova program: reads the command line, sets up the platform services
// and runs the game in a window, headless, or under the driver.
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <malloc.h>
#include <random>
#include <thread>
#include <unistd.h>
#include "app/BuildList.h"
#include "app/Driver.h"
#include "app/Exports.h"
#include "app/Options.h"
#include "app/PlayerProfiles.h"
#include "app/ProfileBackup.h"
#include "app/ProfileOpening.h"
#include "engine/DesktopLinkOpener.h"
#include "engine/GameLoop.h"
#include "engine/Log.h"
#include "engine/Platform.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/RewardedVideo.h"
#include "engine/SceneManager.h"
#include "engine/WallClock.h"
#include "engine/sdl/DeferredAudioDevice.h"
#include "engine/sdl/SdlPlatform.h"
#include "multi/browser/OpenToBrowsers.h"
#include "progress/AnswerLog.h"
#include "state/LaunchSettings.h"

namespace {

namespace fs = std::filesystem;

// The art and sounds sit beside the program: build/assets next to
// build/app/kalova, or share/games/kalova beside an installed bin/ (or games/).
std::string FindAssets() {
    char self[PATH_MAX];
    ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    if (n > 0) {
        self[n] = 0;
        fs::path dir = fs::path(self).parent_path();
        for (fs::path candidate :
             {dir / "assets", dir.parent_path() / "assets", dir.parent_path() / "share/games/kalova"})
            if (fs::is_directory(candidate / "Images")) return candidate.string();
    }
    return KALOVA_ASSET_DIR;
}

// The sound device opens once the whole menu is on screen: opening it and
// decoding the music would otherwise keep the window empty for a while.
void OpenSound() {
    if (auto* deferred = dynamic_cast<engine::DeferredAudioDevice*>(&engine::AudioDevice::Current())) deferred->Open();
}

} // namespace

int main(int argc, char** argv) {
    // Every thread of the game allocates little; an arena of its own for each (the profile's
    // writer, the sound and speech threads) would keep a few hundred kB apiece resident.
    mallopt(M_ARENA_MAX, 1);
    kalova::Options options;
    std::string error;
    if (!kalova::ParseOptions(argc, argv, options, error)) {
        std::fprintf(stderr, "kalova: %s\n%s", error.c_str(), kalova::UsageText().c_str());
        return 2;
    }
    if (options.help || options.version) {
        std::fputs((options.help ? kalova::HelpText() : kalova::VersionText()).c_str(), stdout);
        return 0;
    }

    engine::Log::SetVerbose(options.verbose);
    engine::SetWindowClass(KALOVA_APP_ID);
    engine::Application::QuitOnTerminationSignals();
    engine::StartFindingFonts(); // while the profile opens
    engine::Resources::SetRoot(FindAssets());
    // The profile opens on a thread of its own while SDL connects to the display: both wait on
    // others (the disk; the display server and the session bus), and neither needs the other.
    bool opened = false;
    std::thread profile([&] { opened = kalova::OpenProfile(options.prefsPath, error); });
    if (!options.headless && options.backupPath.empty() && options.exportProgressPath.empty() &&
        options.exportReportPath.empty())
        engine::StartSdlVideo();
    profile.join();
    if (!opened) {
        std::fprintf(stderr, "kalova: %s\n", error.c_str());
        return 2;
    }
    if (kalova::LaunchSettings::Current().adsOffline)
        engine::RewardedVideo::SetCurrent(engine::MakeOfflineRewardedVideo());
    engine::Random::Seed(options.seed ? *options.seed : uint32_t(std::random_device{}()));
    if (options.now) {
        engine::LocalSeconds start;
        engine::WallClock::Parse(*options.now, start);
        engine::WallClock::SetNow(start);
    } else if (options.driver) {
        engine::WallClock::SetNow(engine::WallClock::Now());
    }
    if (!options.backupPath.empty()) {
        int status = kalova::BackUpProfile(options.prefsPath, options.backupPath);
        kalova::AnswerLog::SetCurrent(nullptr);
        return status;
    }
    // The backup is of the profile given; the game and its exports go on with the player chosen last.
    kalova::StartPlayers(options.prefsPath);
    if (!options.exportProgressPath.empty() || !options.exportReportPath.empty()) {
        int status = kalova::RunExports(options);
        kalova::AnswerLog::SetCurrent(nullptr);
        return status;
    }

    engine::SdlOptions sdl;
    sdl.headless = options.headless;
    std::unique_ptr<engine::Platform> platform = engine::CreateSdlPlatform(sdl, error);
    if (!platform) {
        std::fprintf(stderr, "kalova: %s\n", error.c_str());
        return 1;
    }
    if (!options.headless) // the loop opens it after the first frame
        engine::AudioDevice::SetCurrent(std::make_unique<engine::DeferredAudioDevice>(engine::CreateSdlAudioDevice));
    if (!options.driver) engine::LinkOpener::SetCurrent(engine::CreateDesktopLinkOpener());

    kalova::RegisterScenes();
    kalova::browser::OpenRoomsToBrowsers();
    engine::SceneManager::LoadSceneNow("MenuScene");

    // One loop for every mode: a window draws its frames, headless play draws only screenshots.
    engine::GameLoop::SetPlatform(platform.get(), !options.headless);
    if (!options.headless) engine::GameLoop::SetFirstFrameListener(OpenSound);
    int status = 0;
    if (options.driver)
        status = kalova::Driver(platform.get(), options.live).Run();
    else
        engine::GameLoop::Run({});
    engine::SceneManager::Shutdown();
    kalova::AnswerLog::SetCurrent(nullptr); // writes what is queued
    return status;
}
