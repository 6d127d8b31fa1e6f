#pragma once
// A sound device that keeps every run-time sound it is handed, so a test can
// hear what the speaker said without a sound card.
#include <memory>
#include <mutex>
#include <vector>
#include "engine/Audio.h"

namespace kalova::speech::test {

struct Captured {
    std::mutex mutex;
    std::vector<std::shared_ptr<const engine::PcmSound>> sounds;
    int stops = 0;
};

class CaptureAudio : public engine::AudioDevice {
public:
    explicit CaptureAudio(std::shared_ptr<Captured> into) : into_(std::move(into)) {}
    std::shared_ptr<engine::AudioClip> Load(const std::string&) override { return nullptr; }
    int Play(const engine::AudioClip&, bool, float) override { return -1; }
    void Stop(int) override {}
    bool IsPlaying(int) override { return false; }
    void PlayPcm(std::shared_ptr<const engine::PcmSound> sound) override {
        std::lock_guard lock(into_->mutex);
        into_->sounds.push_back(std::move(sound));
    }
    void StopPcm() override {
        std::lock_guard lock(into_->mutex);
        ++into_->stops;
    }

private:
    std::shared_ptr<Captured> into_;
};

// Installs a capturing device and returns what it captures.
inline std::shared_ptr<Captured> CaptureSpeech() {
    auto captured = std::make_shared<Captured>();
    engine::AudioDevice::SetCurrent(std::make_unique<CaptureAudio>(captured));
    return captured;
}

} // namespace kalova::speech::test
