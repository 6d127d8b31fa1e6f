#include "synth/Voices.h"

#include <algorithm>
#include <initializer_list>

namespace synth {

namespace {

constexpr double kTwoPi = 2.0 * kPi;

// One sine component of a note: frequency = ratio * f0 + offsetHz.
struct Partial {
    double ratio;
    double amplitude;
    double decay; // seconds; 0 rings as long as the envelope
    double offsetHz = 0;
};

// Additive voice: partials above the Nyquist frequency are left out.
void PlayPartials(Track& track, const Note& note, const Envelope& env, std::initializer_list<Partial> partials) {
    const double f0 = MidiToHz(note.midi);
    const double nyquist = 0.45 * track.Rate();
    track.Paint(note.start, env.Length(), [&](double t) {
        double sum = 0;
        for (const Partial& p : partials) {
            const double f = p.ratio * f0 + p.offsetHz;
            if (f >= nyquist) continue;
            const double fall = p.decay > 0 ? std::exp(-t / p.decay) : 1.0;
            sum += p.amplitude * fall * std::sin(kTwoPi * f * t);
        }
        return note.gain * env.At(t) * sum;
    });
}

// A voice built from the harmonics of a running phase, so pitch may wander
// (vibrato) without clicks.
template <class Harmonics>
void PlayPhased(Track& track, const Note& note, const Envelope& env, double vibratoDepth, Harmonics&& harmonics) {
    const double f0 = MidiToHz(note.midi);
    const double dt = 1.0 / track.Rate();
    double phase = 0;
    track.Paint(note.start, env.Length(), [&](double t) {
        const double vibratoIn = std::clamp((t - 0.15) / 0.2, 0.0, 1.0);
        const double f = f0 * (1.0 + vibratoDepth * vibratoIn * std::sin(kTwoPi * 5.5 * t));
        const double value = note.gain * env.At(t) * harmonics(phase, t, f);
        phase += kTwoPi * f * dt;
        return value;
    });
}

} // namespace

void WoodBlock(Track& track, double start, double hz, double gain, double brightness, Noise& noise) {
    const Envelope env{0.0015, 0.0, 0.06, 0.05};
    double lowpassed = 0;
    track.Paint(start, env.Length(), [&](double t) {
        // A hint of filtered noise gives the knock its "wood" at the start.
        lowpassed += 0.35 * (noise.Next() - lowpassed);
        const double knock = lowpassed * std::exp(-t / 0.004);
        const double body = std::exp(-t / 0.028) * std::sin(kTwoPi * hz * t) +
                            brightness * 0.45 * std::exp(-t / 0.014) * std::sin(kTwoPi * hz * 2.71 * t) +
                            brightness * 0.18 * std::exp(-t / 0.008) * std::sin(kTwoPi * hz * 4.3 * t);
        return gain * env.At(t) * (body + 0.25 * knock);
    });
}

void Glock(Track& track, const Note& note) {
    const Envelope env{0.002, 0.0, note.hold, 0.12};
    PlayPartials(track, note, env, {{1.0, 1.0, 0.55}, {2.76, 0.32, 0.18}, {5.40, 0.12, 0.07}, {8.93, 0.05, 0.04}});
}

void Bell(Track& track, const Note& note) {
    // Partial ratios, loudness and ring times after the classic analysis of a
    // church bell, with the two lowest pairs detuned to give the slow beat.
    const double ring = note.hold;
    const Envelope env{0.002, 0.0, note.hold, 0.25};
    PlayPartials(track, note, env,
                 {{0.56, 1.00, ring * 0.60},
                  {0.56, 0.67, ring * 0.54, 1.0},
                  {0.92, 1.00, ring * 0.40},
                  {0.92, 1.40, ring * 0.33, 1.7},
                  {1.19, 1.60, ring * 0.20},
                  {1.70, 1.10, ring * 0.21},
                  {2.00, 1.00, ring * 0.15},
                  {2.74, 0.90, ring * 0.12},
                  {3.00, 0.80, ring * 0.09},
                  {3.76, 0.50, ring * 0.06},
                  {4.07, 0.50, ring * 0.045}});
}

void Marimba(Track& track, const Note& note) {
    const Envelope env{0.003, 0.0, note.hold, 0.08};
    PlayPartials(track, note, env, {{1.0, 1.0, 0.45}, {3.99, 0.16, 0.05}, {9.9, 0.03, 0.015}});
}

void Brass(Track& track, const Note& note) {
    const Envelope env{0.025, 0.0, note.hold, 0.12};
    PlayPhased(track, note, env, 0.004, [&](double phase, double t, double f) {
        // Overtones open up during the attack, then settle a little.
        const double bloom = std::min(1.0, t / 0.05);
        const double bright = 0.35 + 0.35 * bloom - 0.1 * std::min(1.0, t / 0.4);
        double sum = 0, weight = 1.0;
        for (int n = 1; n <= 10 && n * f < 0.45 * track.Rate(); ++n) {
            sum += weight / n * std::sin(n * phase);
            weight *= bright;
        }
        return sum;
    });
}

void Ocarina(Track& track, const Note& note) {
    const Envelope env{0.04, 0.0, note.hold, 0.18};
    PlayPhased(track, note, env, 0.006, [](double phase, double, double) {
        return std::sin(phase) + 0.18 * std::sin(2 * phase) + 0.06 * std::sin(3 * phase);
    });
}

void EPiano(Track& track, const Note& note) {
    const Envelope env{0.004, 0.9, note.hold, 0.09};
    const double f = MidiToHz(note.midi);
    track.Paint(note.start, env.Length(), [&](double t) {
        const double index = 0.25 + 1.1 * std::exp(-t / 0.12);
        const double modulator = std::sin(kTwoPi * f * t);
        return note.gain * env.At(t) * std::sin(kTwoPi * f * t + index * modulator);
    });
}

void Bass(Track& track, const Note& note) {
    const Envelope env{0.006, 0.6, note.hold, 0.07};
    PlayPartials(track, note, env, {{1.0, 1.0, 0}, {2.0, 0.45, 0.25}, {3.0, 0.2, 0.12}, {4.0, 0.08, 0.08}});
}

void Buzz(Track& track, const Note& note) {
    const Envelope env{0.012, 0.0, note.hold, 0.06};
    const double f0 = MidiToHz(note.midi);
    track.Paint(note.start, env.Length(), [&](double t) {
        // Two slightly detuned tones with harmonics falling off fast: a buzz
        // with body but no rasp. Above 2.5 kHz nothing is added.
        double sum = 0;
        for (int n = 1; n <= 12; ++n) {
            const double amp = 1.0 / std::pow(n, 1.7);
            if (n * f0 > 2500) break;
            sum += amp * (std::sin(kTwoPi * n * f0 * t) + std::sin(kTwoPi * n * f0 * 1.006 * t + 0.7));
        }
        const double wobble = 1.0 - 0.18 * (0.5 + 0.5 * std::sin(kTwoPi * 28.0 * t));
        return note.gain * env.At(t) * wobble * 0.5 * sum;
    });
}

void Kick(Track& track, double start, double gain) {
    const Envelope env{0.002, 0.0, 0.14, 0.06};
    double phase = 0;
    const double dt = 1.0 / track.Rate();
    track.Paint(start, env.Length(), [&](double t) {
        const double f = 55.0 + 95.0 * std::exp(-t / 0.03);
        const double value = gain * env.At(t) * std::exp(-t / 0.09) * std::sin(phase);
        phase += kTwoPi * f * dt;
        return value;
    });
}

void Shaker(Track& track, double start, double gain, Noise& noise) {
    const Envelope env{0.003, 0.018, 0.03, 0.02};
    double previous = 0;
    track.Paint(start, env.Length(), [&](double t) {
        // First difference of white noise: a gentle high-pass, no low thump.
        const double n = noise.Next();
        const double bright = n - previous;
        previous = n;
        return gain * env.At(t) * 0.5 * bright;
    });
}

} // namespace synth
