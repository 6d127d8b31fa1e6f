#include "synth/Music.h"

#include "synth/Voices.h"

namespace synth {

namespace {

constexpr double kBeatsPerMinute = 120.0;
constexpr double kBeat = 60.0 / kBeatsPerMinute;
constexpr int kBeatsPerBar = 4;
constexpr int kBars = 8;

struct MelodyNote {
    double beat;
    int midi;
    double beats;
};

// C major, one chord a bar: C G Am F | C G F G. Ending on G leads back into
// the C of the first bar, so the loop never sounds finished.
const MelodyNote kMelody[] = {
    {0, 76, .5},    {.5, 79, .5},   {1, 84, 1},     {2, 83, .5},    {2.5, 79, .5},  {3, 76, 1},     {4, 74, .5},
    {4.5, 79, .5},  {5, 83, 1},     {6, 81, .5},    {6.5, 79, .5},  {7, 74, 1},     {8, 72, .5},    {8.5, 76, .5},
    {9, 81, 1},     {10, 79, .5},   {10.5, 76, .5}, {11, 72, .5},   {11.5, 76, .5}, {12, 77, 1},    {13, 81, .5},
    {13.5, 79, .5}, {14, 77, .5},   {14.5, 76, .5}, {15, 74, 1},    {16, 76, .5},   {16.5, 79, .5}, {17, 84, 1},
    {18, 86, .5},   {18.5, 84, .5}, {19, 79, 1},    {20, 83, .5},   {20.5, 81, .5}, {21, 79, 1},    {22, 74, .5},
    {22.5, 79, .5}, {23, 83, 1},    {24, 81, .5},   {24.5, 79, .5}, {25, 77, .5},   {25.5, 81, .5}, {26, 84, 1},
    {27, 81, 1},    {28, 79, 1.5},  {29.5, 77, .5}, {30, 76, .5},   {30.5, 74, .5}, {31, 71, 1},
};

struct Chord {
    int bass;     // root, low
    int fifth;    // the bass's second note
    int tones[3]; // close voicing around middle C
};

const Chord kC{48, 55, {60, 64, 67}};
const Chord kG{43, 50, {59, 62, 67}};
const Chord kAm{45, 52, {57, 60, 64}};
const Chord kF{41, 48, {57, 60, 65}};
const Chord kProgression[kBars] = {kC, kG, kAm, kF, kC, kG, kF, kG};

double At(double beat) { return beat * kBeat; }

void PlayMelody(Track& track) {
    for (const MelodyNote& n : kMelody) {
        Marimba(track, {At(n.beat), double(n.midi), At(n.beats) * 0.85, 0.55});
        // From the second half on, a glockenspiel doubles the tune an octave up.
        if (n.beat >= 16) Glock(track, {At(n.beat), double(n.midi + 12), At(n.beats) * 0.6, 0.07});
    }
}

void PlayAccompaniment(Track& track) {
    for (int bar = 0; bar < kBars; ++bar) {
        const Chord& chord = kProgression[bar];
        const double first = bar * kBeatsPerBar;
        // Off-beat chord stabs give the bounce.
        for (double offbeat : {0.5, 1.5, 2.5, 3.5}) {
            for (int tone : chord.tones) EPiano(track, {At(first + offbeat), double(tone), At(0.35), 0.11});
        }
        Bass(track, {At(first), double(chord.bass), At(0.8), 0.40});
        Bass(track, {At(first + 1.5), double(chord.bass), At(0.4), 0.30});
        Bass(track, {At(first + 2), double(chord.fifth), At(0.8), 0.35});
        Bass(track, {At(first + 3.5), double(chord.bass + 12), At(0.4), 0.25});
    }
}

void PlayDrums(Track& track) {
    Noise noise(0xBEA7u);
    for (int bar = 0; bar < kBars; ++bar) {
        const double first = bar * kBeatsPerBar;
        Kick(track, At(first), 0.45);
        Kick(track, At(first + 2), 0.40);
        for (int eighth = 0; eighth < 8; ++eighth) {
            Shaker(track, At(first + eighth * 0.5), eighth % 2 ? 0.10 : 0.05, noise);
        }
        if (bar == kBars - 1) { // a small shaker roll into the next round
            for (double sixteenth : {3.25, 3.75}) Shaker(track, At(first + sixteenth), 0.07, noise);
        }
    }
}

} // namespace

Track MakeBackgroundMusic() {
    Track track(kMusicRate, At(kBars * kBeatsPerBar), /*loops=*/true);
    PlayMelody(track);
    PlayAccompaniment(track);
    PlayDrums(track);
    return track;
}

} // namespace synth
