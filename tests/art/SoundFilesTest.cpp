// The generated sounds as a player hears them: each one is there, lasts
// about as long as its moment in the game, is neither silent nor clipped,
// starts and stops without a click, and the effects are equally loud while
// the music stays beneath them and loops without a seam.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace {

struct Wav {
    int rate = 0;
    std::vector<float> samples;

    double Seconds() const { return double(samples.size()) / rate; }
};

uint32_t ReadLe(const std::vector<uint8_t>& b, size_t at, int bytes) {
    uint32_t v = 0;
    for (int i = 0; i < bytes; ++i) v |= uint32_t(b[at + i]) << (8 * i);
    return v;
}

// Reads 16-bit PCM mono; anything else is refused so a wrong format fails.
std::optional<Wav> ReadWav(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    const std::vector<uint8_t> b((std::istreambuf_iterator<char>(in)), {});
    if (b.size() < 12 || std::string(b.begin(), b.begin() + 4) != "RIFF" ||
        std::string(b.begin() + 8, b.begin() + 12) != "WAVE") {
        return std::nullopt;
    }
    Wav wav;
    bool format = false;
    for (size_t at = 12; at + 8 <= b.size();) {
        const std::string id(b.begin() + at, b.begin() + at + 4);
        const size_t size = ReadLe(b, at + 4, 4);
        const size_t body = at + 8;
        if (body + size > b.size()) return std::nullopt;
        if (id == "fmt ") {
            if (size < 16 || ReadLe(b, body, 2) != 1 || ReadLe(b, body + 2, 2) != 1 || ReadLe(b, body + 14, 2) != 16) {
                return std::nullopt;
            }
            wav.rate = int(ReadLe(b, body + 4, 4));
            format = true;
        } else if (id == "data" && format) {
            for (size_t i = 0; i + 1 < size; i += 2) {
                wav.samples.push_back(float(int16_t(ReadLe(b, body + i, 2))) / 32768.0f);
            }
            return wav.rate > 0 ? std::optional<Wav>(wav) : std::nullopt;
        }
        at = body + size + (size & 1);
    }
    return std::nullopt;
}

double Db(double amplitude) { return 20.0 * std::log10(std::max(amplitude, 1e-9)); }

double PeakDb(const Wav& w) {
    double peak = 0;
    for (float s : w.samples) peak = std::max(peak, double(std::fabs(s)));
    return Db(peak);
}

double RmsDb(const Wav& w) {
    double sum = 0;
    for (float s : w.samples) sum += double(s) * s;
    return Db(std::sqrt(sum / double(std::max<size_t>(1, w.samples.size()))));
}

// RMS of the loudest 50 ms: how loud an effect feels at its strongest.
double LoudestDb(const Wav& w) {
    const size_t window = std::min(w.samples.size(), size_t(w.rate / 20));
    double loudest = 0;
    for (size_t begin = 0; begin + window <= w.samples.size(); begin += std::max<size_t>(1, window / 4)) {
        double sum = 0;
        for (size_t i = begin; i < begin + window; ++i) sum += double(w.samples[i]) * w.samples[i];
        loudest = std::max(loudest, sum / double(window));
    }
    return Db(std::sqrt(loudest));
}

std::string AssetPath(const std::string& relative) { return std::string(KALOVA_ASSET_DIR) + "/" + relative; }

struct Effect {
    const char* path;
    double minSeconds;
    double maxSeconds;
};

// The countdown steps are a second apart, so its sounds must end well within
// one; answer feedback must be over before the next question is read.
const Effect kEffects[] = {
    {"Sounds/Countdown.wav", 0.05, 0.4}, {"Sounds/CountdownStart.wav", 0.2, 0.95}, {"Sounds/SoundCling.wav", 0.2, 1.0},
    {"Sounds/SoundError.wav", 0.2, 1.0}, {"Sounds/SoundBell.wav", 0.8, 3.0},       {"Sounds/SoundWin.wav", 1.0, 2.5},
    {"Sounds/SoundLose.wav", 0.8, 2.5},
};

TEST(SoundFiles, EveryEffectIsAudibleUnclippedAndClickFree) {
    for (const Effect& e : kEffects) {
        SCOPED_TRACE(e.path);
        const auto wav = ReadWav(AssetPath(e.path));
        ASSERT_TRUE(wav) << "missing or not 16-bit PCM mono";
        EXPECT_EQ(wav->rate, 44100);
        EXPECT_GE(wav->Seconds(), e.minSeconds);
        EXPECT_LE(wav->Seconds(), e.maxSeconds);
        EXPECT_GT(PeakDb(*wav), -12.0) << "too quiet";
        EXPECT_LT(PeakDb(*wav), -0.5) << "touches full scale";
        EXPECT_LT(std::fabs(wav->samples.front()), 0.01f) << "starts with a click";
        EXPECT_LT(std::fabs(wav->samples.back()), 0.01f) << "stops with a click";
    }
}

TEST(SoundFiles, EffectsAreEquallyLoudAndTheMusicSitsBelowThem) {
    double quietest = INFINITY, loudest = -INFINITY;
    for (const Effect& e : kEffects) {
        const auto wav = ReadWav(AssetPath(e.path));
        ASSERT_TRUE(wav) << e.path;
        quietest = std::min(quietest, LoudestDb(*wav));
        loudest = std::max(loudest, LoudestDb(*wav));
    }
    EXPECT_LT(loudest - quietest, 3.0) << "one effect jumps out";

    const auto music = ReadWav(AssetPath("Music/Background.wav"));
    ASSERT_TRUE(music);
    EXPECT_LT(LoudestDb(*music), quietest - 2.0) << "music would cover the effects";
}

TEST(SoundFiles, MusicIsAQuietLoopWithoutASeam) {
    const auto music = ReadWav(AssetPath("Music/Background.wav"));
    ASSERT_TRUE(music) << "missing or not 16-bit PCM mono";
    EXPECT_GE(music->Seconds(), 8.0);
    EXPECT_LE(music->Seconds(), 16.5);
    EXPECT_NEAR(RmsDb(*music), -18.0, 2.0);
    EXPECT_LT(PeakDb(*music), -0.5);

    // Going from the last sample back to the first must be no bigger a step
    // than the music takes anywhere else, or every loop would tick.
    float biggestStep = 0;
    for (size_t i = 1; i < music->samples.size(); ++i) {
        biggestStep = std::max(biggestStep, std::fabs(music->samples[i] - music->samples[i - 1]));
    }
    EXPECT_LE(std::fabs(music->samples.front() - music->samples.back()), biggestStep);
    EXPECT_LT(std::fabs(music->samples.front() - music->samples.back()), 0.02f);
}

} // namespace
