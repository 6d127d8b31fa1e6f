#pragma once
// Sound made while the game runs (speech), as 16-bit mono samples, and its
// playback on the one mixer channel kept for it. These calls are safe from
// any thread: a synthesiser thread hands its sound over without waiting for a
// frame, and the current device is held while it takes the sound.
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

struct PcmSound {
    std::vector<int16_t> samples; // mono
    int rate = 22050;             // samples a second
    double Seconds() const { return rate > 0 ? double(samples.size()) / rate : 0; }
};

// Replaces whatever the channel was playing.
void PlayPcm(std::shared_ptr<const PcmSound> sound);
void StopPcm();
bool PcmPlaying();

} // namespace engine
