// The SDL_mixer device on SDL's dummy sound driver, and the silent fallback.
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <thread>
#include <vector>
#include "SdlTestSupport.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/sdl/SdlPlatform.h"

namespace engine::test {
namespace {

// A mono 16-bit WAV of `seconds` of a quiet square wave.
std::string Wav(double seconds) {
    const int rate = 22050;
    int samples = int(rate * seconds);
    std::string data;
    for (int i = 0; i < samples; ++i) {
        int16_t v = (i / 50) % 2 ? 2000 : -2000;
        data.append(reinterpret_cast<const char*>(&v), 2);
    }
    auto u32 = [](uint32_t v) { return std::string(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [](uint16_t v) { return std::string(reinterpret_cast<const char*>(&v), 2); };
    return "RIFF" + u32(36 + uint32_t(data.size())) + "WAVEfmt " + u32(16) + u16(1) + u16(1) + u32(rate) +
           u32(rate * 2) + u16(2) + u16(16) + "data" + u32(uint32_t(data.size())) + data;
}

class SdlAudioDeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir.Write("Sounds/Long.wav", Wav(3));
        Resources::SetRoot(dir.path());
        Log::SetSink([this](const std::string& line) { log.push_back(line); });
    }
    void TearDown() override { Log::SetSink(nullptr); }
    ScratchDir dir;
    std::vector<std::string> log;
};

TEST_F(SdlAudioDeviceTest, PlaysStopsAndNeverStopsAnotherSoundByAStaleVoice) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    auto device = CreateSdlAudioDevice();
    ASSERT_TRUE(log.empty()) << log[0];
    auto clip = device->Load("Sounds/Long");
    ASSERT_TRUE(clip);
    EXPECT_EQ(device->Load("Sounds/Long"), clip); // decoded once
    EXPECT_FALSE(device->Load("Sounds/Missing"));

    int first = device->Play(*clip, false, 1);
    ASSERT_GE(first, 0);
    EXPECT_TRUE(device->IsPlaying(first));
    device->Stop(first);
    EXPECT_FALSE(device->IsPlaying(first));
    // The next sound takes the freed channel; the old voice must not reach it.
    int second = device->Play(*clip, true, 0.5f);
    ASSERT_GE(second, 0);
    EXPECT_NE(second, first);
    device->Stop(first);
    EXPECT_TRUE(device->IsPlaying(second));
    int third = device->Play(*clip, false, 1);
    EXPECT_TRUE(device->IsPlaying(second) && device->IsPlaying(third));
    device->Stop(second);
    EXPECT_FALSE(device->IsPlaying(second));
    EXPECT_TRUE(device->IsPlaying(third));
}

TEST_F(SdlAudioDeviceTest, ManySoundsAtOnceAllGetAVoice) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    auto device = CreateSdlAudioDevice();
    auto clip = device->Load("Sounds/Long");
    ASSERT_TRUE(clip);
    std::vector<int> voices;
    for (int i = 0; i < 40; ++i) voices.push_back(device->Play(*clip, false, 0.1f));
    for (int v : voices) EXPECT_TRUE(device->IsPlaying(v)) << v;
}

// Speech arrives from its synthesiser's thread and keeps a channel of its own:
// clips started around it neither stop it nor are stopped by it.
TEST_F(SdlAudioDeviceTest, RunTimeSoundFromAnotherThreadPlaysBesideClips) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    auto device = CreateSdlAudioDevice();
    ASSERT_TRUE(log.empty()) << log[0];
    auto clip = device->Load("Sounds/Long");
    ASSERT_TRUE(clip);
    int before = device->Play(*clip, false, 1);
    auto speech = std::make_shared<PcmSound>();
    speech->rate = 16000;
    for (int i = 0; i < 32000; ++i) speech->samples.push_back(int16_t((i / 20) % 2 ? 3000 : -3000));
    std::thread([&] { device->PlayPcm(speech); }).join();
    EXPECT_TRUE(device->PcmPlaying());
    EXPECT_TRUE(device->IsPlaying(before));
    std::vector<int> after;
    for (int i = 0; i < 20; ++i) after.push_back(device->Play(*clip, false, 1));
    EXPECT_TRUE(device->PcmPlaying());
    for (int voice : after) EXPECT_TRUE(device->IsPlaying(voice));
    device->StopPcm();
    EXPECT_FALSE(device->PcmPlaying());
    EXPECT_TRUE(device->IsPlaying(before));
}

TEST_F(SdlAudioDeviceTest, NoSoundDeviceMeansOneSentenceAndSilence) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    auto device = CreateSdlAudioDevice();
    ASSERT_TRUE(device);
    // The reason for the debug log, and one sentence for whoever started the game.
    ASSERT_EQ(log.size(), 2u);
    EXPECT_NE(log[0].find("No sound device ("), std::string::npos) << log[0];
    EXPECT_EQ(log[1], "No sound device could be opened, so the game plays without sound.");
    auto clip = device->Load("Sounds/Long");
    ASSERT_TRUE(clip); // the silent device still knows the clip and its length
    EXPECT_TRUE(device->IsPlaying(device->Play(*clip, false, 1)));
}

} // namespace
} // namespace engine::test
