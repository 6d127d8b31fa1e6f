// The machine's sound through SDL's own audio device. Clips are WAV files,
// decoded once into the device's format; SDL's audio thread mixes every
// playing voice into each buffer it asks for. A voice id names one playing,
// so a stale id never stops the sound that later took over its voice. One
// voice is kept for sound made at run time (speech), which may arrive from
// another thread. SDL_mixer is not used: for WAV clips it adds nothing SDL
// lacks, and it brings some twenty codec and synthesiser libraries (about
// 2 MB resident) into the process.
#include <SDL.h>
#include <algorithm>
#include <climits>
#include <cstring>
#include <map>
#include <memory>
#include <vector>
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/sdl/AlsaMessages.h"
#include "engine/sdl/SdlPlatform.h"

namespace engine {
namespace {

constexpr int kMostVoices = 256;

// Every clip of the game is mono, and so is speech: one channel mixed, which
// SDL spreads to the machine's speakers.
constexpr SDL_AudioSpec kMixFormat = [] {
    SDL_AudioSpec spec{};
    spec.freq = 44100;
    spec.format = AUDIO_S16SYS;
    spec.channels = 1;
    spec.samples = 1024;
    return spec;
}();

using Samples = std::vector<Uint8>; // in kMixFormat

// `bytes` of sound in `from`'s format made into the mix's; false (logged) when SDL cannot. The
// sound goes through in pieces, so that no more than the result and its source are held at once
// (the music is some 700 kB as a file and twice that once made into the mix's rate).
bool Convert(const SDL_AudioSpec& from, const Uint8* bytes, size_t size, Samples& out, const std::string& what) {
    SDL_AudioStream* stream = SDL_NewAudioStream(from.format, from.channels, from.freq, kMixFormat.format,
                                                 kMixFormat.channels, kMixFormat.freq);
    if (!stream) {
        Log::Write("Cannot convert " + what + ": " + SDL_GetError());
        return false;
    }
    const size_t frame = size_t(SDL_AUDIO_BITSIZE(from.format) / 8 * std::max<int>(1, from.channels));
    const size_t mixFrame = size_t(SDL_AUDIO_BITSIZE(kMixFormat.format) / 8 * kMixFormat.channels);
    out.clear();
    out.reserve(size / frame * mixFrame * size_t(kMixFormat.freq) / size_t(std::max(1, from.freq)) + 4 * mixFrame);
    const size_t piece = 64 * 1024 / frame * frame;
    bool ok = true;
    auto take = [&] {
        for (int ready; ok && (ready = SDL_AudioStreamAvailable(stream)) > 0;) {
            size_t at = out.size();
            out.resize(at + size_t(ready));
            int got = SDL_AudioStreamGet(stream, out.data() + at, ready);
            ok = got >= 0;
            out.resize(at + size_t(std::max(0, got)));
        }
    };
    for (size_t at = 0; ok && at < size; at += piece) {
        size_t n = std::min(piece, size - at);
        ok = SDL_AudioStreamPut(stream, bytes + at, int(n)) == 0;
        take();
    }
    ok = ok && SDL_AudioStreamFlush(stream) == 0;
    take();
    SDL_FreeAudioStream(stream);
    if (!ok) Log::Write("Cannot convert " + what + ": " + SDL_GetError());
    return ok;
}

struct Voice {
    std::shared_ptr<const Samples> sound; // none: the voice is free
    size_t at = 0;                        // the next byte to play
    bool loop = false;
    int volume = SDL_MIX_MAXVOLUME;
    int id = -1;
};

class SdlAudioDevice : public AudioDevice {
public:
    ~SdlAudioDevice() override {
        if (!device_) return;
        SDL_CloseAudioDevice(device_); // the audio thread ends before the sounds go
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    bool Open(std::string& error) {
        RouteAlsaMessagesToLog();
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            error = SDL_GetError();
            return false;
        }
        SDL_AudioSpec wanted = kMixFormat;
        wanted.callback = [](void* self, Uint8* stream, int len) {
            static_cast<SdlAudioDevice*>(self)->Mix(stream, size_t(len));
        };
        wanted.userdata = this;
        // SDL converts the mix to whatever the machine plays.
        device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
        if (!device_) {
            error = SDL_GetError();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return false;
        }
        voices_.resize(16);
        SDL_PauseAudioDevice(device_, 0);
        return true;
    }

    std::shared_ptr<AudioClip> Load(const std::string& resourcePath) override {
        auto it = clips_.find(resourcePath);
        if (it != clips_.end()) return it->second;
        std::string file = Resources::Resolve(resourcePath, ResourceKind::AudioClip);
        if (file.empty()) return nullptr;
        SDL_AudioSpec spec{};
        Uint8* bytes = nullptr;
        Uint32 size = 0;
        if (!SDL_LoadWAV(file.c_str(), &spec, &bytes, &size)) {
            Log::Write("Cannot read sound " + file + ": " + SDL_GetError());
            return nullptr;
        }
        auto samples = std::make_shared<Samples>();
        bool converted = Convert(spec, bytes, size, *samples, "sound " + file);
        SDL_FreeWAV(bytes);
        if (!converted) return nullptr;
        auto clip = std::make_shared<AudioClip>();
        clip->path = resourcePath;
        clip->data = std::shared_ptr<void>(samples, samples.get());
        clips_[resourcePath] = clip;
        return clip;
    }

    int Play(const AudioClip& clip, bool loop, float volume) override {
        // Only a clip this device decoded holds its samples; one from another device holds other data.
        auto it = clips_.find(clip.path);
        if (it == clips_.end() || it->second->data != clip.data) return -1;
        auto samples = std::static_pointer_cast<const Samples>(clip.data);
        Lock lock(device_);
        size_t slot = FreeVoice();
        if (slot >= voices_.size()) return -1;
        lastSerial_ = lastSerial_ % (INT_MAX / kMostVoices - 1) + 1; // ids stay positive
        voices_[slot] = {std::move(samples), 0, loop, VolumeOf(volume), lastSerial_ * kMostVoices + int(slot)};
        return voices_[slot].id;
    }

    void Stop(int voice) override {
        Lock lock(device_);
        if (Voice* v = Find(voice)) *v = Voice{};
    }

    bool IsPlaying(int voice) override {
        Lock lock(device_);
        return Find(voice) != nullptr;
    }

    void PlayPcm(std::shared_ptr<const PcmSound> sound) override {
        auto samples = std::make_shared<Samples>();
        if (sound && !sound->samples.empty()) {
            SDL_AudioSpec spec{};
            spec.freq = sound->rate;
            spec.format = AUDIO_S16SYS;
            spec.channels = 1;
            if (!Convert(spec, reinterpret_cast<const Uint8*>(sound->samples.data()),
                         sound->samples.size() * sizeof(int16_t), *samples, "speech"))
                samples->clear();
        }
        Lock lock(device_);
        pcm_ = Voice{};
        if (!samples->empty()) pcm_.sound = std::move(samples);
    }

    void StopPcm() override {
        Lock lock(device_);
        pcm_ = Voice{};
    }

    bool PcmPlaying() override {
        Lock lock(device_);
        return pcm_.sound != nullptr;
    }

private:
    // Holds SDL's audio thread off the voices while they change.
    class Lock {
    public:
        explicit Lock(SDL_AudioDeviceID device) : device_(device) { SDL_LockAudioDevice(device_); }
        ~Lock() { SDL_UnlockAudioDevice(device_); }
        Lock(const Lock&) = delete;
        Lock& operator=(const Lock&) = delete;

    private:
        SDL_AudioDeviceID device_;
    };

    static int VolumeOf(float volume) { return int(std::lround(std::clamp(volume, 0.f, 1.f) * SDL_MIX_MAXVOLUME)); }

    // On SDL's audio thread, with the voices held.
    void Mix(Uint8* stream, size_t len) {
        std::memset(stream, 0, len); // silence in signed samples
        for (Voice& v : voices_) MixVoice(v, stream, len);
        MixVoice(pcm_, stream, len);
    }

    static void MixVoice(Voice& v, Uint8* stream, size_t len) {
        for (size_t done = 0; v.sound && done < len;) {
            const Samples& s = *v.sound;
            size_t n = std::min(len - done, s.size() - v.at);
            SDL_MixAudioFormat(stream + done, s.data() + v.at, kMixFormat.format, Uint32(n), v.volume);
            done += n;
            v.at += n;
            if (v.at < s.size()) continue;
            if (v.loop && !s.empty())
                v.at = 0;
            else
                v = Voice{}; // ended: the voice is free again
        }
    }

    Voice* Find(int voice) {
        if (voice < 0) return nullptr;
        size_t slot = size_t(voice % kMostVoices);
        return slot < voices_.size() && voices_[slot].sound && voices_[slot].id == voice ? &voices_[slot] : nullptr;
    }

    // A free voice's place, the voices grown when all are busy; voices_.size() when none is left.
    size_t FreeVoice() {
        for (size_t i = 0; i < voices_.size(); ++i)
            if (!voices_[i].sound) return i;
        if (voices_.size() >= size_t(kMostVoices)) return voices_.size();
        size_t first = voices_.size();
        voices_.resize(std::min(size_t(kMostVoices), first * 2));
        return first;
    }

    SDL_AudioDeviceID device_ = 0;
    std::map<std::string, std::shared_ptr<AudioClip>> clips_;
    std::vector<Voice> voices_; // changed only with the device locked
    Voice pcm_;
    int lastSerial_ = 0;
};

} // namespace

std::unique_ptr<AudioDevice> CreateSdlAudioDevice() {
    auto device = std::make_unique<SdlAudioDevice>();
    std::string error;
    if (device->Open(error)) return device;
    Log::Write("No sound device (" + error + "); the game runs silent");
    Log::Problem("No sound device could be opened, so the game plays without sound.");
    return MakeSilentAudioDevice();
}

} // namespace engine
