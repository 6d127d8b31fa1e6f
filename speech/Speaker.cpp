/*
 * Turns words into sound on one worker thread. Say and Stop only change shared fields under mutex_
 * and raise the generation number; Run sleeps until a request is pending, copies it, releases the
 * lock and lets Synthesise collect the samples and pass them to the sound output. The generation
 * ties the parts together: a request keeps the number it was made with, and once the current
 * number differs its synthesis is cut short and its sound is dropped.
 */
#include "speech/Speaker.h"

#include <espeak-ng/speak_lib.h>

#include <atomic>
#include <memory>
#include "engine/LoadedLibrary.h"
#include "engine/Log.h"
#include "engine/PcmSound.h"

namespace kalova::speech {
namespace {

// Slower than the synthesiser's own pace: the listeners are children.
constexpr int kWordsPerMinute = 145;

// The request now wanted, read by the synthesiser's callback without the lock.
std::atomic<uint64_t> currentGeneration{0};

// What one request carries through the synthesiser's callback: the samples gathered so far and the
// number that tells whether they are still wanted.
struct Synthesis {
    std::vector<int16_t> samples;
    uint64_t generation;
};

// Called by the synthesiser with each piece of sound; returning 0 asks for more and 1 ends the
// synthesis. The Synthesis comes back through the user data of the events, where Synth put it.
int Collect(short* wav, int count, espeak_EVENT* events) {
    auto* synthesis = static_cast<Synthesis*>(events ? events->user_data : nullptr);
    if (!synthesis) return 0;
    if (currentGeneration.load() != synthesis->generation) return 1; // abandoned: stop synthesising
    // The closing call brings no samples, so a null wav or a count of 0 adds nothing.
    if (wav && count > 0) synthesis->samples.insert(synthesis->samples.end(), wav, wav + count);
    return 0;
}

// The synthesiser's functions, bound when the first words are spoken: the library is loaded then,
// on the speech thread, not before the window shows.
struct EspeakCalls {
    decltype(&espeak_Initialize) Initialize = nullptr;
    decltype(&espeak_SetSynthCallback) SetSynthCallback = nullptr;
    decltype(&espeak_SetParameter) SetParameter = nullptr;
    decltype(&espeak_SetVoiceByName) SetVoiceByName = nullptr;
    decltype(&espeak_Synth) Synth = nullptr;
};

const EspeakCalls* Espeak() {
    return engine::CallsOf<EspeakCalls>(
        "libespeak-ng.so.1",
        [](engine::LoadedLibrary& library, EspeakCalls& e) {
            return library.Bind(e.Initialize, "espeak_Initialize", e.SetSynthCallback, "espeak_SetSynthCallback",
                                e.SetParameter, "espeak_SetParameter", e.SetVoiceByName, "espeak_SetVoiceByName",
                                e.Synth, "espeak_Synth");
        },
        "Speech synthesiser could not be loaded; questions are not read aloud");
}

// The sample rate once the synthesiser started, 0 when it cannot (no voice data).
int StartSynthesiser() {
    // The static runs this start once; a failure is remembered as 0 and not tried again at the
    // next request.
    static int rate = [] {
        const EspeakCalls* espeak = Espeak();
        if (!espeak) return 0;
        // Synchronous output makes Synth return only after Collect has had every piece, which is
        // why Synthesise may keep its buffer on the stack and read it straight afterwards.
        int r = espeak->Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, espeakINITIALIZE_DONT_EXIT);
        if (r <= 0) {
            engine::Log::Write("Speech synthesiser did not start; questions are not read aloud");
            return 0;
        }
        espeak->SetSynthCallback(Collect);
        espeak->SetParameter(espeakRATE, kWordsPerMinute, 0);
        return r;
    }();
    return rate;
}

} // namespace

Speaker& Speaker::Instance() {
    static Speaker speaker;
    return speaker;
}

// Raising the generation makes a synthesis in progress give up at its next callback, so the join
// does not wait for the whole text.
Speaker::~Speaker() {
    {
        std::lock_guard lock(mutex_);
        quit_ = true;
        currentGeneration = ++generation_;
    }
    wake_.notify_all();
    if (worker_.joinable()) worker_.join();
}

void Speaker::Say(const std::string& words, const std::string& language) {
    {
        std::lock_guard lock(mutex_);
        words_ = words;
        language_ = language;
        lastWords_ = words;
        pending_ = true;
        currentGeneration = ++generation_;
        // The thread starts with the first words; a game that never speaks never has one.
        if (!worker_.joinable()) worker_ = std::thread([this] { Run(); });
    }
    wake_.notify_all();
}

// Clears a request not yet taken, outdates one being synthesised and silences one already playing.
// If Say made generation 1, Stop makes it 2, and the worker still holding 1 drops its sound.
void Speaker::Stop() {
    std::lock_guard lock(mutex_);
    pending_ = false;
    currentGeneration = ++generation_;
    engine::StopPcm();
}

std::string Speaker::LastWords() {
    std::lock_guard lock(mutex_);
    return lastWords_;
}

uint64_t Speaker::SoundsPlayed() {
    std::lock_guard lock(mutex_);
    return played_;
}

void Speaker::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        // There is one slot, not a queue: of three Says during one synthesis only the last is
        // spoken next.
        wake_.wait(lock, [this] { return quit_ || pending_; });
        if (quit_) return;
        pending_ = false;
        // Copied while the lock is held, since Say may overwrite the fields as soon as it is
        // released.
        const std::string words = words_, language = language_;
        const uint64_t generation = generation_;
        lock.unlock();
        Synthesise(words, language, generation);
        lock.lock();
    }
}

void Speaker::Synthesise(const std::string& words, const std::string& language, uint64_t generation) {
    const int rate = StartSynthesiser();
    if (rate <= 0) return;
    // Espeak() is not null here, because a rate above 0 means the library was bound.
    if (Espeak()->SetVoiceByName(language == "id" ? "id" : "en") != EE_OK) {
        engine::Log::Write("No speech voice for language " + language);
        return;
    }
    Synthesis synthesis{{}, generation};
    // The size counts the closing zero byte of the text.
    Espeak()->Synth(words.c_str(), words.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr, &synthesis);
    auto sound = std::make_shared<engine::PcmSound>();
    sound->samples = std::move(synthesis.samples);
    sound->rate = rate;
    // Checked and played under the lock that Stop takes, so a stopped request is never heard.
    std::lock_guard lock(mutex_);
    // Also drops the partial samples of a synthesis that Collect cut short.
    if (generation != generation_) return;
    engine::PlayPcm(std::move(sound));
    ++played_;
}

} // namespace kalova::speech
