// Writes a spoken question as a WAV file, so a person can listen to how the
// game reads questions without running it: speech_sample OUT.wav LANGUAGE MODE LEVEL SEED
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include "engine/Audio.h"
#include "engine/Random.h"
#include "questions/QuestionGenerator.h"
#include "speech/Speaker.h"
#include "speech/SpokenWords.h"

namespace {

// Keeps the one sound the speaker hands over.
class Recorder : public engine::AudioDevice {
public:
    // Loading and playing clips are stubbed out, since only PlayPcm matters for the recording.
    std::shared_ptr<engine::AudioClip> Load(const std::string&) override { return nullptr; }
    int Play(const engine::AudioClip&, bool, float) override { return -1; }
    void Stop(int) override {}
    bool IsPlaying(int) override { return false; }
    void PlayPcm(std::shared_ptr<const engine::PcmSound> sound) override {
        // The sound may arrive on another thread while main waits, so main takes the same mutex
        // before it reads the pointer.
        std::lock_guard lock(mutex);
        recorded = std::move(sound);
    }
    std::mutex mutex;
    std::shared_ptr<const engine::PcmSound> recorded;
};

// Writes the lowest byte first, as WAV requires: 0x1234 in two bytes goes out as 34 12.
void Put(std::ofstream& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.put(char((value >> (8 * i)) & 0xFF));
}

bool WriteWav(const std::string& path, const engine::PcmSound& sound) {
    std::ofstream out(path, std::ios::binary);
    const uint32_t data = uint32_t(sound.samples.size() * 2);
    out.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the format chunk and 8
    // for the data header make 36, plus the samples.
    Put(out, 36 + data, 4);
    out.write("WAVEfmt ", 8);
    Put(out, 16, 4);
    Put(out, 1, 2); // PCM
    Put(out, 1, 2); // mono
    Put(out, uint32_t(sound.rate), 4);
    // Bytes per second: one channel of two-byte samples, so a rate of 22050 gives 44100.
    Put(out, uint32_t(sound.rate * 2), 4);
    Put(out, 2, 2);
    Put(out, 16, 2);
    out.write("data", 4);
    Put(out, data, 4);
    // The cast keeps the bit pattern of negative samples, so -1 is written as FF FF.
    for (int16_t s : sound.samples) Put(out, uint16_t(s), 2);
    // The stream keeps its failed state, so a failed open or an earlier failed write shows up
    // here.
    return bool(out);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 6) {
        std::fprintf(stderr, "usage: %s OUT.wav LANGUAGE MODE LEVEL SEED\n", argv[0]);
        return 2;
    }
    auto owned = std::make_unique<Recorder>();
    // The reference is taken before ownership moves to the audio device slot, because owned is
    // null afterwards.
    Recorder& recorder = *owned;
    engine::AudioDevice::SetCurrent(std::move(owned));
    engine::Random::Seed(uint32_t(std::stoul(argv[5])));
    kalova::QuestionGenerator question;
    const int mode = std::stoi(argv[3]);
    question.GenerateQuestion(kalova::QuestionMode(mode), std::stoi(argv[4]));
    const std::string words = kalova::speech::QuestionWords(kalova::QuestionMode(mode), question, argv[2]);
    auto& speaker = kalova::speech::Speaker::Instance();
    speaker.Say(words, argv[2]);
    // Say is not relied on to finish the sound before it returns, so this polls for up to 1000 x
    // 10 ms, about ten seconds. On timeout the check below finds no recording and reports it.
    for (int i = 0; i < 1000 && speaker.SoundsPlayed() == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::lock_guard lock(recorder.mutex);
    if (!recorder.recorded || !WriteWav(argv[1], *recorder.recorded)) {
        std::fprintf(stderr, "no speech was made\n");
        return 1;
    }
    std::printf("%s: %s (%.1f s)\n", argv[1], words.c_str(), recorder.recorded->Seconds());
    return 0;
}
