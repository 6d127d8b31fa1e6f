#pragma once
// The building blocks of the sound generator: a mono track of float samples,
// note envelopes, a deterministic noise source, loudness figures, level
// setting and the 16-bit PCM WAV writer.

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <vector>

namespace synth {

constexpr double kPi = 3.14159265358979323846;
constexpr int kEffectRate = 44100;
constexpr int kMusicRate = 22050;

// A mono track of samples in [-1, 1]. A looping track wraps: whatever rings
// past its end is heard again at its start, so the loop point is seamless.
class Track {
public:
    Track(int rate, double seconds, bool loops = false);

    int Rate() const { return m_rate; }
    bool Loops() const { return m_loops; }
    double Seconds() const { return double(m_samples.size()) / m_rate; }
    std::vector<float>& Samples() { return m_samples; }
    const std::vector<float>& Samples() const { return m_samples; }

    // Mixes `value` into sample `index`; past the end it wraps for a loop and
    // is dropped otherwise.
    void Add(long index, double value);

    // Mixes sampleAt(t) for t = 0 .. length seconds into the track from
    // `start` seconds on.
    template <class SampleAt>
    void Paint(double start, double length, SampleAt&& sampleAt) {
        const long first = std::lround(start * m_rate);
        const long count = std::lround(length * m_rate);
        for (long i = 0; i < count; ++i) Add(first + i, sampleAt(double(i) / m_rate));
    }

private:
    int m_rate;
    bool m_loops;
    std::vector<float> m_samples;
};

// The loudness of one note over time: a smooth rise over `attack`, an
// exponential fall with time constant `decay` (0 keeps the level), held for
// `hold` seconds, then a smooth fall to silence over `release`. The rises and
// falls are raised-cosine shaped so no note starts or stops with a click.
struct Envelope {
    double attack = 0.004;
    double decay = 0.0;
    double hold = 0.5;
    double release = 0.05;

    double Length() const { return hold + release; }
    double At(double t) const;
};

// White noise from a fixed seed, so every build renders the same files.
class Noise {
public:
    explicit Noise(uint32_t seed) : m_state(seed ? seed : 1u) {}
    double Next(); // uniform in [-1, 1)

private:
    uint32_t m_state;
};

double MidiToHz(double midiNote);

struct Figures {
    double seconds = 0;
    double peakDb = -INFINITY;    // highest absolute sample
    double rmsDb = -INFINITY;     // over the whole file
    double loudestDb = -INFINITY; // RMS of the loudest 50 ms window
};

Figures Measure(const Track& track);

// Scales the track so its loudest 50 ms window sits at `loudestDb`, but never
// lets the peak rise above `peakCapDb`. Effects of different shapes then
// sound about equally loud.
void SetLoudness(Track& track, double loudestDb, double peakCapDb);

// Scales the track so its overall RMS is `rmsDb`, with the same peak cap.
void SetAverageLevel(Track& track, double rmsDb, double peakCapDb);

// Removes any DC offset and fades the first and last milliseconds, so a
// one-shot effect starts and ends exactly at silence.
void TrimEdges(Track& track);

// Writes 16-bit PCM mono; returns false when the file cannot be written.
bool WriteWav(const Track& track, const std::filesystem::path& path);

} // namespace synth
