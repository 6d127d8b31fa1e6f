#pragma once
// The instruments the effects and the music are played on. Each one mixes a
// single note into a track; all of them are additive or FM sine voices, so
// nothing aliases and every note begins and ends smoothly.

#include "synth/Signal.h"

namespace synth {

struct Note {
    double start = 0;  // seconds into the track
    double midi = 60;  // pitch as a MIDI note number (60 = middle C)
    double hold = 0.3; // seconds before the release begins
    double gain = 1.0;
};

// Short wooden knock; `brightness` 0..1 lifts its overtones.
void WoodBlock(Track& track, double start, double hz, double gain, double brightness, Noise& noise);
// Glockenspiel-like chime: bright, clean, rings for a while.
void Glock(Track& track, const Note& note);
// Struck bell with the inharmonic partials of a real bell and a long ring.
void Bell(Track& track, const Note& note);
// Soft mallet: warm and round, the melody voice of the music.
void Marimba(Track& track, const Note& note);
// Brass-like voice whose overtones bloom during the attack, with a late vibrato.
void Brass(Track& track, const Note& note);
// Mellow ocarina tone with a gentle vibrato.
void Ocarina(Track& track, const Note& note);
// Electric-piano chord tone (two-operator FM with a falling index).
void EPiano(Track& track, const Note& note);
// Round plucked bass with just enough overtones to be heard on small speakers.
void Bass(Track& track, const Note& note);
// Low buzz kept soft: few, quickly falling harmonics and a slight detune.
void Buzz(Track& track, const Note& note);
// Gentle kick drum: a short falling sine.
void Kick(Track& track, double start, double gain);
// Closed hat / shaker: a short burst of bright noise.
void Shaker(Track& track, double start, double gain, Noise& noise);

} // namespace synth
