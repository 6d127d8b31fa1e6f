// The speaker turns words into sound on its own thread and hands it to the
// game's sound output; a request overtaken by a newer one, or stopped, is
// never heard. No sound device is needed: the output is captured.
#include "speech/Speaker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include "tests/speech/CaptureAudio.h"

namespace kalova::speech {
namespace {

// Waits (bounded) until the speaker has handed over `count` sounds in all.
bool WaitForSounds(uint64_t count) {
    for (int i = 0; i < 1000 && Speaker::Instance().SoundsPlayed() < count; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return Speaker::Instance().SoundsPlayed() >= count;
}

double Loudest(const engine::PcmSound& sound) {
    int most = 0;
    for (int16_t s : sound.samples) most = std::max(most, std::abs(int(s)));
    return most / 32768.0;
}

TEST(Speaker, SaysWordsInBothLanguagesAsAudibleSound) {
    auto captured = test::CaptureSpeech();
    Speaker::Instance().Say("twelve times three", "en");
    ASSERT_TRUE(WaitForSounds(1));
    Speaker::Instance().Say("dua belas kali tiga", "id");
    ASSERT_TRUE(WaitForSounds(2));
    std::lock_guard lock(captured->mutex);
    ASSERT_EQ(captured->sounds.size(), 2u);
    for (const auto& sound : captured->sounds) {
        EXPECT_GT(sound->rate, 8000);
        EXPECT_GT(sound->Seconds(), 0.5); // three words, said slowly
        EXPECT_LT(sound->Seconds(), 5.0);
        EXPECT_GT(Loudest(*sound), 0.1);
    }
    EXPECT_EQ(Speaker::Instance().LastWords(), "dua belas kali tiga");
}

TEST(Speaker, ANewerRequestOrAStopDropsWhatWasInHand) {
    auto captured = test::CaptureSpeech();
    const std::string longWords(400, 'a');
    Speaker::Instance().Say("one two three four five six seven eight nine ten " + longWords, "en");
    Speaker::Instance().Stop();
    Speaker::Instance().Say("seven hundred seventy-seven thousand", "en");
    Speaker::Instance().Say("two", "en");
    ASSERT_TRUE(WaitForSounds(1));
    std::this_thread::sleep_for(std::chrono::milliseconds(200)); // anything stale would have arrived by now
    std::lock_guard lock(captured->mutex);
    ASSERT_EQ(captured->sounds.size(), 1u);
    EXPECT_LT(captured->sounds[0]->Seconds(), 1.5); // "two", not the long ones
    EXPECT_GE(captured->stops, 1);                  // the stop reached the output
}

} // namespace
} // namespace kalova::speech
