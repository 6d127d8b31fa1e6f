// The machine's sound through SDL_mixer: every played clip gets a mixer
// channel of its own; a voice id names one playing, so a stale id never
// stops the sound that later took over its channel. Channel 0 is kept for
// sound made at run time (speech), which may arrive from another thread.
#include <SDL.h>
#include <SDL_mixer.h>
#include <algorithm>
#include <climits>
#include <cstring>
#include <map>
#include <mutex>
#include <vector>
#include "engine/LoadedLibrary.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/sdl/AlsaMessages.h"
#include "engine/sdl/SdlPlatform.h"

namespace engine {
namespace {

constexpr int kFirstChannels = 16;
constexpr int kMostChannels = 256;
constexpr int kPcmChannel = 0;

// The mixer's functions, bound when the device first opens: the library and the codecs and sound
// servers it brings are loaded then, after the first frame, not before the window shows.
struct MixerCalls {
    decltype(&Mix_HaltChannel) HaltChannel = nullptr;
    decltype(&Mix_CloseAudio) CloseAudio = nullptr;
    decltype(&Mix_OpenAudio) OpenAudio = nullptr;
    decltype(&Mix_AllocateChannels) AllocateChannels = nullptr;
    decltype(&Mix_FreeChunk) FreeChunk = nullptr;
    decltype(&Mix_PlayChannel) PlayChannel = nullptr;
    decltype(&Mix_Playing) Playing = nullptr;
    decltype(&Mix_QuerySpec) QuerySpec = nullptr;
    decltype(&Mix_Volume) Volume = nullptr;
    decltype(&Mix_QuickLoad_RAW) QuickLoad_RAW = nullptr;
    decltype(&Mix_LoadWAV) LoadWAV = nullptr;
};

MixerCalls& Mix() {
    static MixerCalls calls;
    return calls;
}

// Binds every call once; false, with the reason, when the mixer cannot be loaded.
bool BindMixer(std::string& error) {
    static LoadedLibrary library("libSDL2_mixer-2.0.so.0");
    static const bool bound = [] {
        MixerCalls& m = Mix();
        if (!library.Bind(m.HaltChannel, "Mix_HaltChannel")) return false;
        if (!library.Bind(m.CloseAudio, "Mix_CloseAudio")) return false;
        if (!library.Bind(m.OpenAudio, "Mix_OpenAudio")) return false;
        if (!library.Bind(m.AllocateChannels, "Mix_AllocateChannels")) return false;
        if (!library.Bind(m.FreeChunk, "Mix_FreeChunk")) return false;
        if (!library.Bind(m.PlayChannel, "Mix_PlayChannel")) return false;
        if (!library.Bind(m.Playing, "Mix_Playing")) return false;
        if (!library.Bind(m.QuerySpec, "Mix_QuerySpec")) return false;
        if (!library.Bind(m.Volume, "Mix_Volume")) return false;
        if (!library.Bind(m.QuickLoad_RAW, "Mix_QuickLoad_RAW")) return false;
        if (!library.Bind(m.LoadWAV, "Mix_LoadWAV")) return false;
        return true;
    }();
    if (!bound) error = library.Error();
    return bound;
}

class SdlAudioDevice : public AudioDevice {
public:
    ~SdlAudioDevice() override {
        if (!open_) return;
        Mix().HaltChannel(-1);
        clips_.clear(); // chunks go before the device closes
        ReleasePcm();
        Mix().CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    bool Open(std::string& error) {
        if (!BindMixer(error)) return false;
        RouteAlsaMessagesToLog();
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            error = SDL_GetError();
            return false;
        }
        if (Mix().OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
            error = Mix_GetError();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return false;
        }
        voices_.assign(size_t(Mix().AllocateChannels(kFirstChannels)), 0);
        open_ = true;
        return true;
    }

    std::shared_ptr<AudioClip> Load(const std::string& resourcePath) override {
        auto it = clips_.find(resourcePath);
        if (it != clips_.end()) return it->second;
        std::string file = Resources::Resolve(resourcePath, ResourceKind::AudioClip);
        if (file.empty()) return nullptr;
        Mix_Chunk* chunk = Mix().LoadWAV(file.c_str());
        if (!chunk) {
            Log::Write("Cannot read sound " + file + ": " + Mix_GetError());
            return nullptr;
        }
        auto clip = std::make_shared<AudioClip>();
        clip->path = resourcePath;
        clip->data = std::shared_ptr<void>(chunk, [](void* c) { Mix().FreeChunk(static_cast<Mix_Chunk*>(c)); });
        clips_[resourcePath] = clip;
        return clip;
    }

    int Play(const AudioClip& clip, bool loop, float volume) override {
        // Only a clip this device decoded holds a chunk; one from another device holds other data.
        auto it = clips_.find(clip.path);
        if (it == clips_.end() || it->second->data != clip.data) return -1;
        auto* chunk = static_cast<Mix_Chunk*>(clip.data.get());
        int channel = FreeChannel();
        if (channel < 0) return -1;
        Mix().Volume(channel, int(std::lround(std::clamp(volume, 0.f, 1.f) * MIX_MAX_VOLUME)));
        if (Mix().PlayChannel(channel, chunk, loop ? -1 : 0) < 0) {
            Log::Write(std::string("Cannot play ") + clip.path + ": " + Mix_GetError());
            return -1;
        }
        lastSerial_ = lastSerial_ % (INT_MAX / kMostChannels - 1) + 1; // ids stay positive
        int voice = lastSerial_ * kMostChannels + channel;
        voices_[size_t(channel)] = voice;
        return voice;
    }

    void Stop(int voice) override {
        int channel = ChannelOf(voice);
        if (channel >= 0) Mix().HaltChannel(channel);
    }

    bool IsPlaying(int voice) override {
        int channel = ChannelOf(voice);
        return channel >= 0 && Mix().Playing(channel);
    }

    void PlayPcm(std::shared_ptr<const PcmSound> sound) override {
        std::lock_guard lock(pcmMutex_);
        Mix().HaltChannel(kPcmChannel);
        ReleasePcm();
        if (!sound || sound->samples.empty()) return;
        if (!Convert(*sound)) return;
        pcmChunk_ = Mix().QuickLoad_RAW(pcmBytes_.data(), Uint32(pcmBytes_.size()));
        if (!pcmChunk_ || Mix().PlayChannel(kPcmChannel, pcmChunk_, 0) < 0)
            Log::Write(std::string("Cannot play speech: ") + Mix_GetError());
    }

    void StopPcm() override {
        std::lock_guard lock(pcmMutex_);
        Mix().HaltChannel(kPcmChannel);
        ReleasePcm();
    }

    bool PcmPlaying() override {
        std::lock_guard lock(pcmMutex_);
        return pcmChunk_ && Mix().Playing(kPcmChannel);
    }

private:
    // The mixer plays chunks in its own format; SDL converts rate and channels.
    bool Convert(const PcmSound& sound) {
        int rate = 0, channels = 0;
        Uint16 format = 0;
        if (!Mix().QuerySpec(&rate, &format, &channels)) return false;
        SDL_AudioCVT cvt;
        if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, 1, sound.rate, format, Uint8(channels), rate) < 0) {
            Log::Write(std::string("Cannot convert speech: ") + SDL_GetError());
            return false;
        }
        const size_t bytes = sound.samples.size() * sizeof(int16_t);
        pcmBytes_.assign(bytes * size_t(std::max(1, cvt.len_mult)), 0);
        std::memcpy(pcmBytes_.data(), sound.samples.data(), bytes);
        cvt.buf = pcmBytes_.data();
        cvt.len = int(bytes);
        if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) return false;
        pcmBytes_.resize(size_t(cvt.needed ? cvt.len_cvt : cvt.len));
        return true;
    }

    void ReleasePcm() {
        if (pcmChunk_) Mix().FreeChunk(pcmChunk_);
        pcmChunk_ = nullptr;
        pcmBytes_.clear();
    }

    int ChannelOf(int voice) const {
        if (voice < 0) return -1;
        int channel = voice % kMostChannels;
        return size_t(channel) < voices_.size() && voices_[size_t(channel)] == voice ? channel : -1;
    }

    int FreeChannel() {
        for (size_t i = kPcmChannel + 1; i < voices_.size(); ++i)
            if (!Mix().Playing(int(i))) return int(i);
        if (voices_.size() >= size_t(kMostChannels)) return -1;
        int first = int(voices_.size());
        voices_.resize(size_t(Mix().AllocateChannels(std::min(kMostChannels, first * 2))), 0);
        return first < int(voices_.size()) ? first : -1;
    }

    std::map<std::string, std::shared_ptr<AudioClip>> clips_;
    std::vector<int> voices_; // the voice now on each channel
    int lastSerial_ = 0;
    bool open_ = false;
    std::mutex pcmMutex_;
    std::vector<Uint8> pcmBytes_; // what the PCM chunk plays from
    Mix_Chunk* pcmChunk_ = nullptr;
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
