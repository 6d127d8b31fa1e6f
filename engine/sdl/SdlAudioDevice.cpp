// The machine's sound through SDL_mixer: every played clip gets a mixer
// channel of its own; a voice id names one playing, so a stale id never
// stops the sound that later took over its channel. Channel 0 is kept for
// sound made at run time (speech), which may arrive from another thread.
// Clips under Music/ are long: they stream from their file on the mixer's
// music channel (one at a time) instead of being decoded whole.
#include <SDL.h>
#include <SDL_mixer.h>
#include <algorithm>
#include <climits>
#include <cmath>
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

// What a clip's data holds: a chunk decoded into the mixer's format, or music read as it plays.
struct MixerSound {
    Mix_Chunk* chunk = nullptr;
    Mix_Music* music = nullptr;
};

constexpr int kFirstChannels = 16;
constexpr int kMostChannels = 255;
constexpr int kPcmChannel = 0;
constexpr int kMusicSlot = kMostChannels; // the music's place in a voice id, beyond every channel
constexpr int kIdStride = kMostChannels + 1;

// Every clip of the game is mono, and so is speech: the mixer keeps its chunks as one channel at
// the effects' rate, half of what stereo would take, and SDL spreads the mix to the machine's
// speakers and rate.
constexpr int kMixRate = 44100;
constexpr int kMixChannels = 1;
constexpr int kMixBufferFrames = 1024;

bool IsMusic(const std::string& resourcePath) { return resourcePath.rfind("Music/", 0) == 0; }

// The mixer's functions, bound when the device first opens: the library and the codecs and sound
// servers it brings are loaded then, after the first frame, not before the window shows.
struct MixerCalls {
    decltype(&Mix_HaltChannel) HaltChannel = nullptr;
    decltype(&Mix_CloseAudio) CloseAudio = nullptr;
    decltype(&Mix_OpenAudioDevice) OpenAudioDevice = nullptr;
    decltype(&Mix_AllocateChannels) AllocateChannels = nullptr;
    decltype(&Mix_FreeChunk) FreeChunk = nullptr;
    decltype(&Mix_PlayChannel) PlayChannel = nullptr;
    decltype(&Mix_Playing) Playing = nullptr;
    decltype(&Mix_QuerySpec) QuerySpec = nullptr;
    decltype(&Mix_Volume) Volume = nullptr;
    decltype(&Mix_QuickLoad_RAW) QuickLoad_RAW = nullptr;
    decltype(&Mix_LoadWAV) LoadWAV = nullptr;
    decltype(&Mix_LoadMUS) LoadMUS = nullptr;
    decltype(&Mix_FreeMusic) FreeMusic = nullptr;
    decltype(&Mix_PlayMusic) PlayMusic = nullptr;
    decltype(&Mix_HaltMusic) HaltMusic = nullptr;
    decltype(&Mix_PlayingMusic) PlayingMusic = nullptr;
    decltype(&Mix_VolumeMusic) VolumeMusic = nullptr;
};

const MixerCalls* Mixer() {
    return engine::CallsOf<MixerCalls>(
        "libSDL2_mixer-2.0.so.0",
        [](LoadedLibrary& library, MixerCalls& m) {
            return library.Bind(m.HaltChannel, "Mix_HaltChannel", m.CloseAudio, "Mix_CloseAudio", m.OpenAudioDevice,
                                "Mix_OpenAudioDevice", m.AllocateChannels, "Mix_AllocateChannels", m.FreeChunk,
                                "Mix_FreeChunk", m.PlayChannel, "Mix_PlayChannel", m.Playing, "Mix_Playing",
                                m.QuerySpec, "Mix_QuerySpec", m.Volume, "Mix_Volume", m.QuickLoad_RAW,
                                "Mix_QuickLoad_RAW", m.LoadWAV, "Mix_LoadWAV", m.LoadMUS, "Mix_LoadMUS",
                                m.FreeMusic, "Mix_FreeMusic", m.PlayMusic, "Mix_PlayMusic", m.HaltMusic,
                                "Mix_HaltMusic", m.PlayingMusic, "Mix_PlayingMusic", m.VolumeMusic,
                                "Mix_VolumeMusic");
        },
        "The sound mixer could not be loaded");
}

// Only once the device is open, which it cannot be without the mixer.
const MixerCalls& Mix() { return *Mixer(); }

int MixerVolume(float volume) { return int(std::lround(std::clamp(volume, 0.f, 1.f) * MIX_MAX_VOLUME)); }

class SdlAudioDevice : public AudioDevice {
public:
    ~SdlAudioDevice() override {
        if (!open_) return;
        Mix().HaltChannel(-1);
        Mix().HaltMusic();
        clips_.clear(); // chunks and music go before the device closes
        ReleasePcm();
        Mix().CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    bool Open(std::string& error) {
        RouteAlsaMessagesToLog();
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            error = SDL_GetError();
            return false;
        }
        // SDL has started the first of its drivers that could (a sound server, ALSA, ...). Where that
        // one lists no device to play on, nothing would be heard: the mixer, and the codecs and
        // synthesisers it brings, are then never loaded.
        if (SDL_GetNumAudioDevices(0) == 0) {
            error = std::string("SDL's ") + SDL_GetCurrentAudioDriver() + " driver lists no output device";
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return false;
        }
        if (!Mixer()) {
            error = "the sound mixer could not be loaded";
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return false;
        }
        // No changes allowed: SDL converts the mono mix for the machine, so the chunks stay mono.
        if (Mix().OpenAudioDevice(kMixRate, AUDIO_S16SYS, kMixChannels, kMixBufferFrames, nullptr, 0) != 0) {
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
        auto sound = std::shared_ptr<MixerSound>(new MixerSound, [](MixerSound* s) {
            if (s->chunk) Mix().FreeChunk(s->chunk);
            if (s->music) Mix().FreeMusic(s->music);
            delete s;
        });
        if (IsMusic(resourcePath))
            sound->music = Mix().LoadMUS(file.c_str());
        else
            sound->chunk = Mix().LoadWAV(file.c_str());
        if (!sound->chunk && !sound->music) {
            Log::Write("Cannot read sound " + file + ": " + Mix_GetError());
            return nullptr;
        }
        auto clip = std::make_shared<AudioClip>();
        clip->path = resourcePath;
        clip->data = sound;
        clips_[resourcePath] = clip;
        return clip;
    }

    int Play(const AudioClip& clip, bool loop, float volume) override {
        // Only a clip this device decoded holds a mixer sound; one from another device holds other data.
        auto it = clips_.find(clip.path);
        if (it == clips_.end() || it->second->data != clip.data) return -1;
        const auto& sound = *static_cast<const MixerSound*>(clip.data.get());
        if (sound.music) return PlayMusic(clip, *sound.music, loop, volume);
        int channel = FreeChannel();
        if (channel < 0) return -1;
        Mix().Volume(channel, MixerVolume(volume));
        if (Mix().PlayChannel(channel, sound.chunk, loop ? -1 : 0) < 0) {
            Log::Write(std::string("Cannot play ") + clip.path + ": " + Mix_GetError());
            return -1;
        }
        int voice = NextVoice(channel);
        voices_[size_t(channel)] = voice;
        return voice;
    }

    void Stop(int voice) override {
        if (voice >= 0 && voice == musicVoice_) {
            Mix().HaltMusic();
            musicVoice_ = -1;
        }
        int channel = ChannelOf(voice);
        if (channel >= 0) Mix().HaltChannel(channel);
    }

    bool IsPlaying(int voice) override {
        if (voice >= 0 && voice == musicVoice_) return Mix().PlayingMusic() != 0;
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
    // The mixer has one music channel: new music takes over from what was playing there.
    int PlayMusic(const AudioClip& clip, Mix_Music& music, bool loop, float volume) {
        Mix().VolumeMusic(MixerVolume(volume));
        if (Mix().PlayMusic(&music, loop ? -1 : 0) < 0) {
            Log::Write(std::string("Cannot play ") + clip.path + ": " + Mix_GetError());
            musicVoice_ = -1;
            return -1;
        }
        musicVoice_ = NextVoice(kMusicSlot);
        return musicVoice_;
    }

    int NextVoice(int slot) {
        lastSerial_ = lastSerial_ % (INT_MAX / kIdStride - 1) + 1; // ids stay positive
        return lastSerial_ * kIdStride + slot;
    }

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
        int channel = voice % kIdStride;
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
    int musicVoice_ = -1;     // the voice now on the music channel
    int lastSerial_ = 0;
    bool open_ = false;
    // Guards pcmBytes_ and pcmChunk_. Convert and ReleasePcm do not lock; PlayPcm holds it around
    // both.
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
