// The sound device on SDL's dummy and disk sound drivers, and the silent fallback.
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <iterator>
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
        dir.Write("Music/Tune.wav", Wav(3));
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

    // Music has one channel: the next tune takes over, and the old tune's voice reaches nothing.
    auto tune = device->Load("Music/Tune");
    ASSERT_TRUE(tune);
    int music = device->Play(*tune, true, 1);
    ASSERT_GE(music, 0);
    EXPECT_TRUE(device->IsPlaying(music) && device->IsPlaying(third));
    int again = device->Play(*tune, true, 1);
    EXPECT_FALSE(device->IsPlaying(music));
    device->Stop(music);
    EXPECT_TRUE(device->IsPlaying(again));
    device->Stop(third);
    EXPECT_TRUE(device->IsPlaying(again));
    device->Stop(again);
    EXPECT_FALSE(device->IsPlaying(again));
}

TEST_F(SdlAudioDeviceTest, ManySoundsAtOnceAllGetAVoice) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    auto device = CreateSdlAudioDevice();
    auto clip = device->Load("Sounds/Long");
    ASSERT_TRUE(clip);
    std::vector<int> voices;
    // SDL_mixer starts with 8 channels, so 40 overlapping clips need more than its default.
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
    // 32000 samples at 16000 a second make two seconds of sound, at another rate than the clip's
    // 22050.
    for (int i = 0; i < 32000; ++i) speech->samples.push_back(int16_t((i / 20) % 2 ? 3000 : -3000));
    // Joining at once means PlayPcm has returned before the checks run, and the lambda's
    // references stay valid.
    std::thread([&] { device->PlayPcm(speech); }).join();
    EXPECT_TRUE(device->PcmPlaying());
    EXPECT_TRUE(device->IsPlaying(before));
    std::vector<int> after;
    // Had one of these clips taken the speech's channel, PcmPlaying would turn false below.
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
// What reached the file is read back until it holds what is awaited: the driver
// writes at its own pace, slower under load.
class HeardSoundTest : public SdlAudioDeviceTest {
protected:
    void SetUp() override {
        SdlAudioDeviceTest::SetUp();
        dir.Write("Sounds/Short.wav", Wav(0.2, 44100)); // at the device's rate: heard sample for sample
        dir.Write("Music/Short.wav", Wav(0.2));         // at the music's own rate, made into the device's
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", heard.c_str(), 1);
        setenv("SDL_DISKAUDIODELAY", "1", 1);
    }
    void TearDown() override {
        unsetenv("SDL_DISKAUDIOFILE");
        unsetenv("SDL_DISKAUDIODELAY");
        SdlAudioDeviceTest::TearDown();
    }
    std::vector<int16_t> Heard() const {
        std::ifstream in(heard, std::ios::binary);
        std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::vector<int16_t> out(bytes.size() / 2);
        if (!out.empty()) std::memcpy(out.data(), bytes.data(), out.size() * 2);
        return out;
    }
    // Whether `condition` came to hold within 20 s.
    template <class Condition>
    static bool WaitFor(Condition condition) {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!condition() && std::chrono::steady_clock::now() < giveUp)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return condition();
    }
    // Reads what was heard until `done` holds for it (what is then asserted on the whole file).
    template <class Done>
    void HearUntil(Done done) const {
        WaitFor([&] { return done(Heard()); });
    }
    static size_t CountAt(const std::vector<int16_t>& samples, int height) {
        return size_t(std::count_if(samples.begin(), samples.end(),
                                    [height](int16_t s) { return std::abs(std::abs(int(s)) - height) <= height / 10; }));
    }
    // Whether `samples` end in at least `count` silent samples after something was heard.
    static bool EndsInSilence(const std::vector<int16_t>& samples, size_t count) {
        auto lastSound = std::find_if(samples.rbegin(), samples.rend(), [](int16_t s) { return s != 0; });
        return lastSound != samples.rend() && size_t(lastSound - samples.rbegin()) >= count;
    }
    static constexpr size_t kSilence = 4096;
    std::string heard = dir.File("heard.raw");
};

TEST_F(HeardSoundTest, AClipSoundsOnceForItsLengthAtItsVolume) {
    const size_t clipLength = size_t(0.2 * 44100);
    {
        auto device = CreateSdlAudioDevice();
        ASSERT_TRUE(log.empty()) << log[0];
        auto clip = device->Load("Sounds/Short");
        ASSERT_TRUE(clip);
        int voice = device->Play(*clip, false, 0.5f);
        EXPECT_TRUE(WaitFor([&] { return !device->IsPlaying(voice); }));
        HearUntil([&](const auto& s) { return EndsInSilence(s, kSilence); });
    }
    std::vector<int16_t> samples = Heard();
    // Half the wave's height, for the clip's length; the steps of the wave take a sample or two between.
    EXPECT_NEAR(double(CountAt(samples, kWaveHeight / 2)), double(clipLength), clipLength * 0.05);
    EXPECT_EQ(CountAt(samples, kWaveHeight), 0u);
    EXPECT_TRUE(EndsInSilence(samples, kSilence));
}

TEST_F(HeardSoundTest, ALoopSoundsUntilStoppedAndSpeechMixesOverIt) {
    const size_t clipLength = size_t(0.2 * 44100);
    {
        auto device = CreateSdlAudioDevice();
        ASSERT_TRUE(log.empty()) << log[0];
        auto clip = device->Load("Sounds/Short");
        ASSERT_TRUE(clip);
        int voice = device->Play(*clip, true, 1);
        HearUntil([&](const auto& s) { return CountAt(s, kWaveHeight) > 2 * clipLength; });
        EXPECT_TRUE(device->IsPlaying(voice));
        auto speech = std::make_shared<PcmSound>();
        speech->rate = 44100;
        speech->samples.assign(2000, int16_t(500));
        device->PlayPcm(speech);
        EXPECT_TRUE(WaitFor([&] { return !device->PcmPlaying(); }));
        device->Stop(voice);
        EXPECT_FALSE(device->IsPlaying(voice));
        HearUntil([&](const auto& s) { return EndsInSilence(s, kSilence); });
    }
    std::vector<int16_t> samples = Heard();
    EXPECT_GT(CountAt(samples, kWaveHeight), 2 * clipLength); // it came round again
    EXPECT_GT(CountAt(samples, kWaveHeight + 500) + CountAt(samples, kWaveHeight - 500), 1500u);
    EXPECT_TRUE(EndsInSilence(samples, kSilence));
}

// The music streams from its file at half the device's rate; it is heard at its own
// height and length beside a clip, and comes round until stopped.
TEST_F(HeardSoundTest, MusicLoopsAtItsRateBesideAClipUntilStopped) {
    const size_t musicLength = size_t(0.2 * 44100); // as heard
    {
        auto device = CreateSdlAudioDevice();
        ASSERT_TRUE(log.empty()) << log[0];
        auto music = device->Load("Music/Short");
        auto clip = device->Load("Sounds/Short");
        ASSERT_TRUE(music && clip);
        int tune = device->Play(*music, true, 1);
        HearUntil([&](const auto& s) { return CountAt(s, kWaveHeight) > 2 * musicLength; });
        EXPECT_TRUE(device->IsPlaying(tune));
        int effect = device->Play(*clip, false, 0.5f);
        EXPECT_TRUE(WaitFor([&] { return !device->IsPlaying(effect); }));
        EXPECT_TRUE(device->IsPlaying(tune));
        device->Stop(tune);
        EXPECT_FALSE(device->IsPlaying(tune));
        HearUntil([&](const auto& s) { return EndsInSilence(s, kSilence); });
    }
    std::vector<int16_t> samples = Heard();
    EXPECT_GT(CountAt(samples, kWaveHeight), 2 * musicLength);
    // Where the clip met the tune, the two waves add up or cancel to half the height.
    EXPECT_GT(CountAt(samples, kWaveHeight * 3 / 2) + CountAt(samples, kWaveHeight / 2), musicLength / 2);
    EXPECT_TRUE(EndsInSilence(samples, kSilence));
}

} // namespace
} // namespace engine::test
