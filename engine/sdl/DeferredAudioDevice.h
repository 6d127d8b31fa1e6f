#pragma once
// A sound device that is there at once and opens the machine's sound later.
// Opening a sound device can take a tenth of a second (longer where there is
// none and SDL waits on its probes), and loading the mixer and decoding the
// clips as long again, so a program shows its first frame and then calls
// Open. Until then clips are only found and voices wait; Open decodes the
// clips handed out into the same clip objects and starts the voices still
// wanted, under the ids given.
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include "engine/Audio.h"

namespace engine {

class DeferredAudioDevice : public AudioDevice {
public:
    using Opener = std::function<std::unique_ptr<AudioDevice>()>;
    explicit DeferredAudioDevice(Opener open) : open_(std::move(open)) {}
    // Opens the device once (the silent one when the opener gives none).
    void Open();
    bool IsOpen() const { return device_ != nullptr; }

    std::shared_ptr<AudioClip> Load(const std::string& resourcePath) override;
    int Play(const AudioClip& clip, bool loop, float volume) override;
    void Stop(int voice) override;
    bool IsPlaying(int voice) override;
    // Sound made at run time before the device opened is dropped: it belongs to its moment.
    void PlayPcm(std::shared_ptr<const PcmSound> sound) override;
    void StopPcm() override;
    bool PcmPlaying() override;

private:
    struct Voice {
        std::string path;
        bool loop = false;
        float volume = 1;
        int inner = -1; // the opened device's voice
    };
    int Start(Voice& v);
    void ForgetFinished();

    Opener open_;
    std::unique_ptr<AudioDevice> device_;
    std::mutex openMutex_; // run-time sound may come from another thread while Open runs
    std::map<std::string, std::shared_ptr<AudioClip>> clips_;       // handed out, by path
    std::map<std::string, std::shared_ptr<AudioClip>> deviceClips_; // the opened device's own
    std::map<int, Voice> voices_;
    int lastVoice_ = 0;
};

} // namespace engine
