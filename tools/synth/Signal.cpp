/*
 * Mixes samples into a track, shapes notes over time, makes repeatable noise, measures and sets
 * levels, and writes the result as a WAV file. Values added to a track pile up without a limit;
 * only the level setters scale them down and only WriteWav clips them. Both setters measure the
 * track, turn decibels back into amplitude and apply one gain limited by the peak cap. TrimEdges
 * alters the samples, so a level set before it may no longer hold exactly.
 */
#include "synth/Signal.h"

#include <algorithm>
#include <fstream>

namespace synth {

namespace {

// Silence becomes minus infinity, which FromDb turns back into exactly 0; the level setters rely
// on this to spot a silent track.
double ToDb(double amplitude) { return amplitude > 0 ? 20.0 * std::log10(amplitude) : -INFINITY; }
double FromDb(double db) { return std::pow(10.0, db / 20.0); }

double RaisedCosine(double x) { // 0 at x = 0, 1 at x = 1, flat at both ends
    x = std::clamp(x, 0.0, 1.0);
    return 0.5 - 0.5 * std::cos(kPi * x);
}

void Scale(Track& track, double gain) {
    for (float& s : track.Samples()) s = float(s * gain);
}

// Takes the smaller of the wanted gain and the gain that puts the peak on the cap. With a peak of
// 0.5 and a cap of 0 dB the limit is 2, so a wanted gain of 3 becomes 2.
double PeakCappedGain(const Track& track, double wanted, double peakCapDb) {
    const double peak = FromDb(Measure(track).peakDb);
    if (peak <= 0) return 1.0;
    return std::min(wanted, FromDb(peakCapDb) / peak);
}

// Shifting out the low byte first gives little-endian output whatever the byte order of the host.
void PutLe(std::ofstream& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.put(char((value >> (8 * i)) & 0xFF));
}

} // namespace

Track::Track(int rate, double seconds, bool loops)
    : m_rate(rate), m_loops(loops), m_samples(size_t(std::lround(seconds * rate)), 0.0f) {}

void Track::Add(long index, double value) {
    const long size = long(m_samples.size());
    if (index < 0 || size == 0) return;
    if (index >= size) {
        if (!m_loops) return;
        // The modulo lets a tail longer than the whole loop wrap several times: in a loop of 100
        // samples, index 250 lands on 50.
        index %= size;
    }
    m_samples[size_t(index)] += float(value);
}

double Envelope::At(double t) const {
    if (t < 0 || t >= Length()) return 0.0;
    const double rise = attack > 0 ? RaisedCosine(t / attack) : 1.0;
    const double body = decay > 0 ? std::exp(-t / decay) : 1.0;
    // The hold counts from the start of the note, attack included, and the decay runs on through
    // the release. With a release of 0 the division is never reached, because the length check has
    // already returned.
    const double fall = t < hold ? 1.0 : 1.0 - RaisedCosine((t - hold) / release);
    return rise * body * fall;
}

double Noise::Next() {
    // xorshift32: tiny, fast and the same on every platform.
    m_state ^= m_state << 13;
    m_state ^= m_state >> 17;
    m_state ^= m_state << 5;
    // Dividing by 2^31 maps the 32-bit state to 0..2, and the subtraction centres it on zero.
    return double(m_state) / 2147483648.0 - 1.0;
}

double MidiToHz(double midiNote) { return 440.0 * std::pow(2.0, (midiNote - 69.0) / 12.0); }

Figures Measure(const Track& track) {
    Figures f;
    const auto& s = track.Samples();
    f.seconds = track.Seconds();
    if (s.empty()) return f;
    double peak = 0, sum = 0;
    for (float v : s) {
        peak = std::max(peak, double(std::fabs(v)));
        sum += double(v) * v;
    }
    f.peakDb = ToDb(peak);
    f.rmsDb = ToDb(std::sqrt(sum / double(s.size())));

    // A twentieth of a second is 2205 samples at 44100 Hz. A shorter track is measured as one
    // window of its own length.
    const size_t window = std::min(s.size(), size_t(track.Rate() / 20));
    const size_t hop = std::max<size_t>(1, window / 4);
    double loudest = 0;
    for (size_t begin = 0; begin + window <= s.size(); begin += hop) {
        double w = 0;
        for (size_t i = begin; i < begin + window; ++i) w += double(s[i]) * s[i];
        loudest = std::max(loudest, w / double(window));
    }
    f.loudestDb = ToDb(std::sqrt(loudest));
    return f;
}

void SetLoudness(Track& track, double loudestDb, double peakCapDb) {
    const double now = FromDb(Measure(track).loudestDb);
    if (now <= 0) return;
    Scale(track, PeakCappedGain(track, FromDb(loudestDb) / now, peakCapDb));
}

void SetAverageLevel(Track& track, double rmsDb, double peakCapDb) {
    const double now = FromDb(Measure(track).rmsDb);
    if (now <= 0) return;
    Scale(track, PeakCappedGain(track, FromDb(rmsDb) / now, peakCapDb));
}

void TrimEdges(Track& track) {
    auto& s = track.Samples();
    if (s.empty()) return;
    double mean = 0;
    for (float v : s) mean += v;
    mean /= double(s.size());
    // The offset goes before the fades; subtracting it afterwards would move the silent ends away
    // from zero.
    for (float& v : s) v = float(v - mean);

    // Each fade covers at most half the track, so the two never overlap.
    const size_t fadeIn = std::min(s.size() / 2, size_t(track.Rate() * 0.002));
    const size_t fadeOut = std::min(s.size() / 2, size_t(track.Rate() * 0.015));
    for (size_t i = 0; i < fadeIn; ++i) s[i] = float(s[i] * RaisedCosine(double(i) / fadeIn));
    for (size_t i = 0; i < fadeOut; ++i) {
        s[s.size() - 1 - i] = float(s[s.size() - 1 - i] * RaisedCosine(double(i) / fadeOut));
    }
}

bool WriteWav(const Track& track, const std::filesystem::path& path) {
    std::error_code ignored;
    std::filesystem::create_directories(path.parent_path(), ignored);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return false;

    const auto& s = track.Samples();
    const uint32_t rate = uint32_t(track.Rate());
    const uint32_t dataBytes = uint32_t(s.size() * 2);
    out.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: the 44-byte header less 8 gives 36.
    PutLe(out, 36 + dataBytes, 4);
    out.write("WAVEfmt ", 8);
    PutLe(out, 16, 4); // format chunk size
    PutLe(out, 1, 2);  // PCM
    PutLe(out, 1, 2);  // mono
    PutLe(out, rate, 4);
    PutLe(out, rate * 2, 4); // bytes per second
    PutLe(out, 2, 2);        // bytes per frame
    PutLe(out, 16, 2);       // bits per sample
    out.write("data", 4);
    PutLe(out, dataBytes, 4);
    for (float v : s) {
        const long q = std::lround(std::clamp(double(v), -1.0, 1.0) * 32767.0);
        PutLe(out, uint32_t(int16_t(q)) & 0xFFFF, 2);
    }
    return bool(out);
}

} // namespace synth
