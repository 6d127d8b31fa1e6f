// The libraries a game in a real window loads as it needs them. Where SDL
// finds a sound device (its disk driver stands for a sound card, writing what
// is heard to a file), the mixer is loaded and the menu's music is heard;
// where it finds none, the mixer and what it brings are never loaded, the
// game plays on silent, and its debug log says why.
#include <chrono>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <vector>
#include "tests/e2e/GameProcess.h"
#include "tests/e2e/LoopbackNetwork.h"
#include "tests/e2e/window/VirtualDisplay.h"

namespace kalova::testing {
namespace {

std::string Contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

bool MixerLoaded(const GameProcess& game) {
    return Contents("/proc/" + std::to_string(game.pid()) + "/maps").find("libSDL2_mixer") != std::string::npos;
}

// Lets the game run until `holds` (at most 30 s): the sound opens after the menu's first whole frame.
template <class Condition>
bool RunsUntil(GameProcess& game, Condition holds) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    for (int tries = 0; tries < 600 && !holds(); ++tries) {
        if (std::chrono::steady_clock::now() > giveUp || game.Send("wait 0.05") != "ok") break;
    }
    return holds();
}

class WindowLibraries : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(EnsureDisplay(error)) << error;
        ASSERT_TRUE(network.Ok());
        std::ofstream{noDevices}; // an ALSA configuration that names no device, on any machine
    }
    // The game in a window, its debug log kept in `log`, with `environment` (NAME=VALUE) set for it.
    std::unique_ptr<GameProcess> Start(const std::vector<std::string>& environment) {
        std::vector<std::string> launcher = {"env"};
        launcher.insert(launcher.end(), environment.begin(), environment.end());
        launcher.insert(launcher.end(), {"sh", "-c", "exec \"$@\" 2>\"$0\"", log});
        std::vector<std::string> options = {"--live", "--verbose", "--prefs", prefs.path};
        for (const std::string& o : network.GameOptions(0)) options.push_back(o);
        return std::make_unique<GameProcess>(options, launcher);
    }
    TempPrefs prefs;
    LoopbackNetwork network;
    std::string log = prefs.folder + "/debug.log";
    std::string noDevices = prefs.folder + "/no-devices.conf";
};

TEST_F(WindowLibraries, WhereSdlFindsADeviceTheMixerPlaysTheMenuMusic) {
    const std::string heard = prefs.folder + "/heard.raw";
    auto game = Start({"SDL_AUDIODRIVER=disk", "SDL_DISKAUDIOFILE=" + heard});
    game->Ok("until drawn textUserName Player 10");
    EXPECT_EQ(game->Value("music"), "on");
    EXPECT_TRUE(RunsUntil(*game, [&] { return Contents(heard).find_first_not_of('\0') != std::string::npos; }))
        << "nothing but silence reached the device; the log:\n"
        << Contents(log);
    EXPECT_TRUE(MixerLoaded(*game));
    EXPECT_EQ(Contents(log).find("No sound device"), std::string::npos) << Contents(log);
}

TEST_F(WindowLibraries, WhereSdlFindsNoDeviceTheMixerIsNeverLoadedAndTheGamePlaysOnSilent) {
    struct Case {
        const char* machine;
        std::vector<std::string> environment;
        const char* reason;
    };
    const Case cases[] = {
        {"no sound driver SDL can start", {"SDL_AUDIODRIVER=no-such-driver"}, "no-such-driver"},
        {"ALSA with no device", {"SDL_AUDIODRIVER=alsa", "ALSA_CONFIG_PATH=" + noDevices}, "lists no output device"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.machine);
        auto game = Start(c.environment);
        game->Ok("until drawn textUserName Player 10");
        ASSERT_TRUE(RunsUntil(*game, [&] { return Contents(log).find("No sound device (") != std::string::npos; }))
            << Contents(log);
        const std::string said = Contents(log);
        const std::string line = said.substr(said.find("No sound device ("));
        EXPECT_NE(line.substr(0, line.find('\n')).find(c.reason), std::string::npos) << line;
        EXPECT_FALSE(MixerLoaded(*game));

        // A run goes through its countdown, its sounds played on the silent device.
        game->Ok("tap buttonSingle");
        game->Ok("tap buttonModeChoice");
        game->Ok("tap 0");
        game->Ok("until scene SinglePlayScene 5");
        game->Ok("until hidden panelCountdown 6");
        EXPECT_EQ(game->Value("sound"), "Sounds/CountdownStart");
        EXPECT_FALSE(MixerLoaded(*game));
    }
}

// The libraries of later screens (the teacher's device tags, the classroom's QR code) are opened
// when first needed, not loaded with the program: the menu, left to itself, maps none of them.
TEST_F(WindowLibraries, TheMenuMapsNoLibraryThatOnlyLaterScreensNeed) {
    auto game = Start({"SDL_AUDIODRIVER=disk", "SDL_DISKAUDIOFILE=/dev/null"});
    game->Ok("until drawn textUserName Player 10");
    ASSERT_TRUE(RunsUntil(*game, [&] { return MixerLoaded(*game); }));
    game->Ok("wait 1");
    const std::string maps = Contents("/proc/" + std::to_string(game->pid()) + "/maps");
    for (const char* library : {"libnettle", "libqrencode"})
        EXPECT_EQ(maps.find(library), std::string::npos) << library << " is mapped on the menu";
}

} // namespace
} // namespace kalova::testing
