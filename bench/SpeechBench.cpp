// What reading a question aloud costs the frame that asks for it, against
// what the speech thread does meanwhile. Over many questions of every mode
// and level, interleaved, each one times: the bare clock (the floor), the
// frame's part (the question's words and handing them to the speaker), and
// the wait until its sound reaches the output (the synthesis, off the frame).
//   speech_bench [QUESTIONS]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>
#include "engine/Audio.h"
#include "engine/Random.h"
#include "questions/QuestionGenerator.h"
#include "speech/Speaker.h"
#include "speech/SpokenWords.h"

namespace {

using Clock = std::chrono::steady_clock;

// The output of a machine without sound: run-time sound is taken and dropped.
class NoOutput : public engine::AudioDevice {
public:
    std::shared_ptr<engine::AudioClip> Load(const std::string&) override { return nullptr; }
    int Play(const engine::AudioClip&, bool, float) override { return -1; }
    void Stop(int) override {}
    bool IsPlaying(int) override { return false; }
};

double Micros(Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); }

double At(std::vector<double> v, double q) {
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(q * double(v.size())))];
}

} // namespace

int main(int argc, char** argv) {
    const int questions = argc > 1 ? std::atoi(argv[1]) : 300;
    engine::AudioDevice::SetCurrent(std::make_unique<NoOutput>());
    engine::Random::Seed(uint32_t(Clock::now().time_since_epoch().count()));
    auto& speaker = kalova::speech::Speaker::Instance();
    speaker.Say("ready", "en"); // the synthesiser starts once, before the figures
    while (speaker.SoundsPlayed() < 1) std::this_thread::sleep_for(std::chrono::milliseconds(1));

    std::vector<double> floor, frame, synthesis;
    kalova::QuestionGenerator question;
    for (int i = 0; i < questions; ++i) {
        const auto mode = kalova::QuestionMode(engine::Random::Range(0, kalova::kQuestionModeCount));
        const char* language = i % 2 ? "id" : "en";
        question.GenerateQuestion(mode, engine::Random::Range(0, 10));
        const uint64_t played = speaker.SoundsPlayed();

        const auto f0 = Clock::now();
        const auto f1 = Clock::now();
        floor.push_back(Micros(f1 - f0));

        const auto t0 = Clock::now();
        speaker.Say(kalova::speech::QuestionWords(mode, question, language), language);
        const auto t1 = Clock::now();
        frame.push_back(Micros(t1 - t0));

        while (speaker.SoundsPlayed() == played && Clock::now() - t1 < std::chrono::seconds(10))
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        synthesis.push_back(Micros(Clock::now() - t1));
    }
    std::printf("questions read: %d (both languages, every mode and level, random draw)\n", questions);
    std::printf("clock floor           p50 %8.2f us   p99 %8.2f us\n", At(floor, 0.5), At(floor, 0.99));
    std::printf("frame's part          p50 %8.2f us   p99 %8.2f us\n", At(frame, 0.5), At(frame, 0.99));
    std::printf("speech thread, to sound p50 %8.1f ms  p99 %8.1f ms\n", At(synthesis, 0.5) / 1000,
                At(synthesis, 0.99) / 1000);
    std::printf("the frame waits %.4f%% of the synthesis (p50 ratio)\n", 100 * At(frame, 0.5) / At(synthesis, 0.5));
    return 0;
}
