// The sound device that opens after the first frame: what was loaded and
// started before it opened is heard once it is open, under the same clips and
// voices; on SDL's dummy sound driver, and where no sound device opens.
#include "engine/sdl/DeferredAudioDevice.h"
#include <cstdlib>
#include <gtest/gtest.h>
#include <vector>
#include "SdlTestSupport.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/sdl/SdlPlatform.h"

namespace engine::test {
namespace {

// A mono 16-bit WAV of `seconds` of silence.
std::string Wav(double seconds) {
    const int rate = 22050;
    std::string data(size_t(rate * seconds) * 2, '\0');
    auto u32 = [](uint32_t v) { return std::string(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [](uint16_t v) { return std::string(reinterpret_cast<const char*>(&v), 2); };
    return "RIFF" + u32(36 + uint32_t(data.size())) + "WAVEfmt " + u32(16) + u16(1) + u16(1) + u32(rate) +
           u32(rate * 2) + u16(2) + u16(16) + "data" + u32(uint32_t(data.size())) + data;
}

class DeferredAudioDeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir.Write("Music/Loop.wav", Wav(3));
        dir.Write("Sounds/Bell.wav", Wav(2));
        Resources::SetRoot(dir.path());
        Log::SetSink([this](const std::string& line) { log.push_back(line); });
    }
    void TearDown() override { Log::SetSink(nullptr); }
    // Opens the SDL device on the named driver, counting the opens.
    DeferredAudioDevice::Opener SdlOn(const char* driver) {
        return [this, driver] {
            setenv("SDL_AUDIODRIVER", driver, 1);
            ++opens;
            return CreateSdlAudioDevice();
        };
    }
    ScratchDir dir;
    std::vector<std::string> log;
    int opens = 0;
};

TEST_F(DeferredAudioDeviceTest, WhatWasStartedBeforeOpeningPlaysOnceOpen) {
    DeferredAudioDevice device(SdlOn("dummy"));
    auto music = device.Load("Music/Loop");
    auto bell = device.Load("Sounds/Bell");
    ASSERT_TRUE(music && bell);
    EXPECT_FALSE(device.Load("Sounds/Missing"));
    EXPECT_EQ(device.Load("Music/Loop"), music);
    EXPECT_EQ(opens, 0); // nothing opened yet

    int loop = device.Play(*music, true, 0.45f);
    int dropped = device.Play(*bell, false, 1);
    ASSERT_GE(loop, 0);
    ASSERT_GE(dropped, 0);
    EXPECT_NE(loop, dropped);
    EXPECT_TRUE(device.IsPlaying(loop)); // waiting counts as playing, as the music switch expects
    device.Stop(dropped);
    EXPECT_FALSE(device.IsPlaying(dropped));

    device.Open();
    device.Open();
    EXPECT_EQ(opens, 1);
    EXPECT_TRUE(log.empty()) << log[0];
    EXPECT_TRUE(device.IsPlaying(loop)); // the music started at once, under its old voice
    EXPECT_FALSE(device.IsPlaying(dropped));
    // The clips handed out before now carry the decoded sound.
    int ring = device.Play(*bell, false, 1);
    ASSERT_GE(ring, 0);
    EXPECT_TRUE(device.IsPlaying(ring));
    device.Stop(loop);
    EXPECT_FALSE(device.IsPlaying(loop));
    EXPECT_TRUE(device.IsPlaying(ring));
    EXPECT_FALSE(device.Load("Sounds/Missing"));
}

TEST_F(DeferredAudioDeviceTest, ClipsOfAnotherDeviceAreRefused) {
    DeferredAudioDevice device(SdlOn("dummy"));
    auto silent = MakeSilentAudioDevice()->Load("Sounds/Bell");
    ASSERT_TRUE(silent);
    EXPECT_LT(device.Play(*silent, false, 1), 0);
    device.Open();
    EXPECT_LT(device.Play(*silent, false, 1), 0);
}

TEST_F(DeferredAudioDeviceTest, NoSoundDeviceMeansSilenceThatStillKeepsTime) {
    DeferredAudioDevice device(SdlOn("no-such-driver"));
    auto music = device.Load("Music/Loop");
    auto bell = device.Load("Sounds/Bell");
    ASSERT_TRUE(music && bell);
    int loop = device.Play(*music, true, 1);
    device.Open();
    // The reason for the debug log, and one sentence for whoever started the game.
    ASSERT_EQ(log.size(), 2u);
    EXPECT_NE(log[0].find("No sound device ("), std::string::npos) << log[0];
    EXPECT_EQ(log[1], "No sound device could be opened, so the game plays without sound.");
    EXPECT_TRUE(device.IsPlaying(loop));
    EXPECT_TRUE(device.IsPlaying(device.Play(*bell, false, 1))); // for the clip's length, as on the silent device
}

} // namespace
} // namespace engine::test
