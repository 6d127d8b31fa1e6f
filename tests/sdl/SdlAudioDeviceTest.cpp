// The sound device on SDL's dummy and disk sound drivers, and the silent fallback.
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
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

constexpr int kWaveHeight = 2000;

// A mono 16-bit WAV of `seconds` of a quiet square wave.
std::string Wav(double seconds, int rate = 22050) {
    int samples = int(rate * seconds);
    std::string data;
    for (int i = 0; i < samples; ++i) {
        int16_t v = int16_t((i / 50) % 2 ? kWaveHeight : -kWaveHeight);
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

// What a player hears: SDL's disk driver writes the mixed sound to a file as a
// sound card would play it (44.1 kHz, 16-bit, one channel), a buffer every millisecond.
class HeardSoundTest : public SdlAudioDeviceTest {
protected:
    void SetUp() override {
        SdlAudioDeviceTest::SetUp();
        dir.Write("Sounds/Short.wav", Wav(0.2, 44100)); // at the device's rate: heard sample for sample
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", heard.c_str(), 1);
        setenv("SDL_DISKAUDIODELAY", "1", 1);
    }
    void TearDown() override {
        unsetenv("SDL_DISKAUDIOFILE");
        unsetenv("SDL_DISKAUDIODELAY");
        SdlAudioDeviceTest::TearDown();
    }
    size_t HeardSamples() const {
        std::error_code ec;
        size_t bytes = size_t(std::filesystem::file_size(heard, ec));
        return ec ? 0 : bytes / 2;
    }
    // Waits (at most 10 s) until the device has played `samples` more. A buffer mixed before
    // may still be on its way to the file: what is heard after a change starts a buffer later.
    void HearAfterAChange(size_t samples) { Hear(samples + 2 * kBuffer); }
    static constexpr size_t kBuffer = 1024;
    void Hear(size_t samples) {
        const size_t until = HeardSamples() + samples;
        for (int i = 0; i < 10000 && HeardSamples() < until; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    std::vector<int16_t> Heard() const {
        std::ifstream in(heard, std::ios::binary);
        std::vector<int16_t> out(HeardSamples());
        in.read(reinterpret_cast<char*>(out.data()), std::streamsize(out.size() * 2));
        return out;
    }
    static size_t CountAt(const std::vector<int16_t>& samples, int height) {
        return size_t(std::count_if(samples.begin(), samples.end(),
                                    [height](int16_t s) { return std::abs(std::abs(int(s)) - height) <= height / 10; }));
    }
    std::string heard = dir.File("heard.raw");
};

TEST_F(HeardSoundTest, AClipSoundsOnceForItsLengthAtItsVolume) {
    {
        auto device = CreateSdlAudioDevice();
        ASSERT_TRUE(log.empty()) << log[0];
        auto clip = device->Load("Sounds/Short");
        ASSERT_TRUE(clip);
        int voice = device->Play(*clip, false, 0.5f);
        for (int i = 0; i < 10000 && device->IsPlaying(voice); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        EXPECT_FALSE(device->IsPlaying(voice));
        HearAfterAChange(4096);
    }
    std::vector<int16_t> samples = Heard();
    const size_t clipLength = size_t(0.2 * 44100);
    // Half the wave's height, for the clip's length; the steps of the wave take a sample or two between.
    EXPECT_NEAR(double(CountAt(samples, kWaveHeight / 2)), double(clipLength), clipLength * 0.05);
    EXPECT_EQ(CountAt(samples, kWaveHeight), 0u);
    EXPECT_TRUE(std::all_of(samples.end() - 4096, samples.end(), [](int16_t s) { return s == 0; }));
}

TEST_F(HeardSoundTest, ALoopSoundsUntilStoppedAndSpeechMixesOverIt) {
    const size_t clipLength = size_t(0.2 * 44100);
    {
        auto device = CreateSdlAudioDevice();
        ASSERT_TRUE(log.empty()) << log[0];
        auto clip = device->Load("Sounds/Short");
        ASSERT_TRUE(clip);
        int voice = device->Play(*clip, true, 1);
        Hear(3 * clipLength);
        EXPECT_TRUE(device->IsPlaying(voice));
        auto speech = std::make_shared<PcmSound>();
        speech->rate = 44100;
        speech->samples.assign(2000, int16_t(500));
        device->PlayPcm(speech);
        HearAfterAChange(4096);
        EXPECT_FALSE(device->PcmPlaying());
        device->Stop(voice);
        HearAfterAChange(4096);
    }
    std::vector<int16_t> samples = Heard();
    EXPECT_GT(CountAt(samples, kWaveHeight), 2 * clipLength); // it came round again
    EXPECT_GT(CountAt(samples, kWaveHeight + 500) + CountAt(samples, kWaveHeight - 500), 1500u);
    EXPECT_TRUE(std::all_of(samples.end() - 4096, samples.end(), [](int16_t s) { return s == 0; }));
}

} // namespace
} // namespace engine::test
