/*
 * Plays sounds through one replaceable device and starts with a silent one, which makes no sound
 * but keeps track of how long a clip would last. Its Load reads the length from the WAV file, Play
 * turns that into an end time, and IsPlaying compares the end time with the clock. An AudioSource
 * holds the voice number it got from the device and uses it to stop or query its sound.
 */
#include "engine/Audio.h"
#include <cstdint>
#include <cstring>
#include <fstream>
#include <map>
#include <mutex>
#include <utility>
#include "engine/Resources.h"
#include "engine/Time.h"

namespace engine {
namespace {

// Length in seconds of a PCM WAV file, 0 when it cannot be read.
double WavSeconds(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    char header[12];
    if (!in.read(header, 12) || std::memcmp(header, "RIFF", 4) || std::memcmp(header + 8, "WAVE", 4)) return 0;
    uint32_t byteRate = 0;
    // The limit of 64 chunks ends the search in a file that has no data chunk near its start.
    for (int guard = 0; guard < 64; ++guard) {
        char id[4];
        uint32_t size = 0;
        if (!in.read(id, 4) || !in.read(reinterpret_cast<char*>(&size), 4)) return 0;
        if (!std::memcmp(id, "fmt ", 4)) {
            char fmt[16];
            if (size < 16 || !in.read(fmt, 16)) return 0;
            std::memcpy(&byteRate, fmt + 8, 4);
            // The format chunk may be longer than the 16 bytes read, so the rest is skipped to
            // reach the next chunk.
            in.seekg(size - 16, std::ios::cur);
        } else if (!std::memcmp(id, "data", 4)) {
            // The length is the data size over the bytes per second: 88200 bytes at 44100 per
            // second last 2 seconds. A rate of 0, or a data chunk before the format chunk, gives
            // 0.
            return byteRate ? double(size) / byteRate : 0;
        } else {
            // Chunks are padded to an even size, so a chunk of 5 bytes is skipped as 6.
            in.seekg(size + (size & 1), std::ios::cur);
        }
    }
    return 0;
}

class SilentAudioDevice : public AudioDevice {
public:
    std::shared_ptr<AudioClip> Load(const std::string& resourcePath) override {
        std::string file = Resources::Resolve(resourcePath, ResourceKind::AudioClip);
        if (file.empty()) return nullptr;
        auto clip = std::make_shared<AudioClip>();
        clip->path = resourcePath;
        clip->data = std::make_shared<double>(WavSeconds(file));
        return clip;
    }
    int Play(const AudioClip& clip, bool loop, float) override {
        double length = clip.data ? *static_cast<double*>(clip.data.get()) : 0;
        int voice = next_++;
        // An end of -1 marks a loop, which plays until it is stopped. Unscaled time lets a sound
        // run out even while the game's time scale is 0.
        ends_[voice] = loop ? -1 : Time::unscaledTime + length;
        return voice;
    }
    void Stop(int voice) override { ends_.erase(voice); }
    bool IsPlaying(int voice) override {
        auto it = ends_.find(voice);
        return it != ends_.end() && (it->second < 0 || Time::unscaledTime < it->second);
    }

private:
    int next_ = 1;
    std::map<int, double> ends_;
};

std::unique_ptr<AudioDevice>& Device() {
    static std::unique_ptr<AudioDevice> device = MakeSilentAudioDevice();
    return device;
}

// Held while the current device is replaced or handed a run-time sound.
std::mutex& DeviceMutex() {
    static std::mutex mutex;
    return mutex;
}

std::string& LastEffect() {
    static std::string path;
    return path;
}

} // namespace

std::unique_ptr<AudioDevice> MakeSilentAudioDevice() { return std::make_unique<SilentAudioDevice>(); }

AudioDevice& AudioDevice::Current() { return *Device(); }
void AudioDevice::SetCurrent(std::unique_ptr<AudioDevice> device) {
    // Declared before the lock so that it is destroyed after it: the old device's destructor then
    // runs with the mutex already released.
    std::unique_ptr<AudioDevice> old;
    std::lock_guard lock(DeviceMutex());
    // A null device is replaced by a silent one, so Current has an object to return.
    old = std::exchange(Device(), device ? std::move(device) : MakeSilentAudioDevice());
}

void PlayPcm(std::shared_ptr<const PcmSound> sound) {
    std::lock_guard lock(DeviceMutex());
    Device()->PlayPcm(std::move(sound));
}

void StopPcm() {
    std::lock_guard lock(DeviceMutex());
    Device()->StopPcm();
}

bool PcmPlaying() {
    std::lock_guard lock(DeviceMutex());
    return Device()->PcmPlaying();
}

void AudioSource::Play() {
    Stop();
    if (!clip) return;
    voice_ = AudioDevice::Current().Play(*clip, loop, volume);
    // Looping sounds are left out, so starting background music does not overwrite the last
    // effect's path.
    if (!loop) LastEffect() = clip->path;
}

void AudioSource::Stop() {
    if (voice_ >= 0) AudioDevice::Current().Stop(voice_);
    voice_ = -1;
}

bool AudioSource::isPlaying() const { return voice_ >= 0 && AudioDevice::Current().IsPlaying(voice_); }

void AudioSource::OnEnable() {
    if (playOnAwake && !isPlaying()) Play();
}

void AudioSource::OnDestroy() { Stop(); }

const std::string& AudioSource::LastEffectPath() { return LastEffect(); }

} // namespace engine
