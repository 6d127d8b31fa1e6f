#pragma once
// Audio clips loaded by resource path, and the audio sources that play them.
// The platform's device mixes; without a sound device everything is silent.
#include <memory>
#include <string>
#include "engine/GameObject.h"
#include "engine/PcmSound.h"

namespace engine {

struct AudioClip {
    std::string path;           // resource path, e.g. "Sounds/SoundCling"
    std::shared_ptr<void> data; // the device's decoded sound
};

class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    // nullptr when no clip exists at that path.
    virtual std::shared_ptr<AudioClip> Load(const std::string& resourcePath) = 0;
    // Plays on a voice of its own; the returned voice id stops it or asks about it.
    virtual int Play(const AudioClip& clip, bool loop, float volume) = 0;
    virtual void Stop(int voice) = 0;
    virtual bool IsPlaying(int voice) = 0;
    // The channel kept for sound made at run time (see PcmSound.h, the only caller);
    // a device without sound drops it.
    virtual void PlayPcm(std::shared_ptr<const PcmSound>) {}
    virtual void StopPcm() {}
    virtual bool PcmPlaying() { return false; }

    static AudioDevice& Current();
    static void SetCurrent(std::unique_ptr<AudioDevice> device);
};

// The device of a machine without sound: clips load when their files exist,
// nothing is heard, and a played clip counts as playing for its length.
std::unique_ptr<AudioDevice> MakeSilentAudioDevice();

class AudioSource : public ComponentOf<AudioSource> {
public:
    AudioSource() = default;
    // A copy plays nothing yet: it does not share the original's voice.
    AudioSource(const AudioSource& o) : clip(o.clip), loop(o.loop), playOnAwake(o.playOnAwake), volume(o.volume) {}
    std::shared_ptr<AudioClip> clip;
    bool loop = false;
    bool playOnAwake = false;
    float volume = 1;

    void Play(); // replaces what this source was playing
    void Stop();
    bool isPlaying() const;
    void OnEnable() override;
    void OnDestroy() override;

    // The path of the last clip any non-looping source started: what the driver's `sound` reports.
    static const std::string& LastEffectPath();

private:
    int voice_ = -1;
};

} // namespace engine
