/*
 * Keeps its own clips and voices in front of the real device, so the clip objects and ids that
 * callers hold stay good across Open. Once device_ is set, calls pass through to it, with
 * Voice::inner translating an id given here into the device's own. The maps have no lock, so Open,
 * Load, Play, Stop and IsPlaying belong on one thread; only the PCM calls take openMutex_.
 */
#include "engine/sdl/DeferredAudioDevice.h"
#include <climits>
#include "engine/Resources.h"

namespace engine {
namespace {

// Voices that ended by themselves are forgotten once this many are kept.
constexpr size_t kVoicesKept = 64;

} // namespace

void DeferredAudioDevice::Open() {
    if (device_) return;
    std::unique_ptr<AudioDevice> opened = open_();
    {
        // The slow opener has already run, so the PCM calls wait only while the pointer changes
        // hands.
        std::lock_guard lock(openMutex_);
        device_ = opened ? std::move(opened) : MakeSilentAudioDevice();
    }
    for (auto& [path, clip] : clips_) {
        std::shared_ptr<AudioClip> own = device_->Load(path);
        if (!own) continue; // unreadable: the clip stays silent
        deviceClips_[path] = own;
        // Callers hold this same object, so Play still recognises a clip handed out before the
        // device opened.
        clip->data = own->data;
    }
    // Has to follow the decoding, because Start looks in deviceClips_. A voice that cannot start
    // is dropped, and its id then reads as not playing.
    for (auto it = voices_.begin(); it != voices_.end();)
        it = Start(it->second) < 0 ? voices_.erase(it) : std::next(it);
}

int DeferredAudioDevice::Start(Voice& v) {
    auto own = deviceClips_.find(v.path);
    v.inner = own == deviceClips_.end() ? -1 : device_->Play(*own->second, v.loop, v.volume);
    return v.inner;
}

std::shared_ptr<AudioClip> DeferredAudioDevice::Load(const std::string& resourcePath) {
    auto it = clips_.find(resourcePath);
    if (it != clips_.end()) return it->second;
    auto clip = std::make_shared<AudioClip>();
    clip->path = resourcePath;
    // Before Open nothing is decoded: a path that resolves to a file gives a clip with no data
    // yet.
    if (device_) {
        std::shared_ptr<AudioClip> own = device_->Load(resourcePath);
        if (!own) return nullptr;
        deviceClips_[resourcePath] = own;
        clip->data = own->data;
    } else if (Resources::Resolve(resourcePath, ResourceKind::AudioClip).empty()) {
        return nullptr;
    }
    clips_[resourcePath] = clip;
    return clip;
}

int DeferredAudioDevice::Play(const AudioClip& clip, bool loop, float volume) {
    auto it = clips_.find(clip.path);
    // While the device is closed both data pointers are null, so a waiting clip passes this test.
    if (it == clips_.end() || it->second->data != clip.data) return -1; // not a clip of this device
    Voice v{clip.path, loop, volume, -1};
    if (device_ && Start(v) < 0) return -1;
    ForgetFinished();
    lastVoice_ = lastVoice_ == INT_MAX ? 1 : lastVoice_ + 1;
    voices_[lastVoice_] = v;
    return lastVoice_;
}

void DeferredAudioDevice::Stop(int voice) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    if (device_) device_->Stop(it->second.inner);
    voices_.erase(it);
}

bool DeferredAudioDevice::IsPlaying(int voice) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return false;
    return !device_ || device_->IsPlaying(it->second.inner); // a waiting voice is as good as playing
}

void DeferredAudioDevice::PlayPcm(std::shared_ptr<const PcmSound> sound) {
    std::lock_guard lock(openMutex_);
    if (device_) device_->PlayPcm(std::move(sound));
}

void DeferredAudioDevice::StopPcm() {
    std::lock_guard lock(openMutex_);
    if (device_) device_->StopPcm();
}

bool DeferredAudioDevice::PcmPlaying() {
    std::lock_guard lock(openMutex_);
    return device_ && device_->PcmPlaying();
}

void DeferredAudioDevice::ForgetFinished() {
    // Waiting voices have not begun, so none can have finished. Below the limit, finished ones
    // stay in the map, and IsPlaying asks the device about them.
    if (!device_ || voices_.size() < kVoicesKept) return;
    for (auto it = voices_.begin(); it != voices_.end();)
        it = device_->IsPlaying(it->second.inner) ? std::next(it) : voices_.erase(it);
}

} // namespace engine
