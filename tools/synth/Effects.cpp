#include "synth/Effects.h"

#include "synth/Voices.h"

namespace synth {

Track MakeCountdownTick() {
    Track track(kEffectRate, 0.13);
    Noise noise(0x7106u);
    WoodBlock(track, 0.0, 1050.0, 1.0, 0.5, noise);
    return track;
}

Track MakeCountdownStart() {
    // The same knock as the ticks, higher, crowned by a bright open chord so
    // the start of play stands out from the count before it.
    Track track(kEffectRate, 0.78);
    Noise noise(0x57A7u);
    WoodBlock(track, 0.0, 1400.0, 0.6, 1.0, noise);
    Glock(track, {0.0, 84, 0.55, 0.40});   // C6
    Glock(track, {0.012, 91, 0.55, 0.45}); // G6
    Glock(track, {0.024, 96, 0.55, 0.50}); // C7
    return track;
}

Track MakeCorrectCling() {
    // Two quick chimes a fifth apart, rising: the familiar "that's right".
    Track track(kEffectRate, 0.72);
    Glock(track, {0.0, 88, 0.42, 0.80});    // E6
    Glock(track, {0.075, 95, 0.50, 0.75});  // B6
    Glock(track, {0.075, 100, 0.30, 0.12}); // E7 sparkle
    return track;
}

Track MakeWrongBuzz() {
    // Two short low buzzes, the second a third lower: clear but not harsh.
    Track track(kEffectRate, 0.45);
    Buzz(track, {0.0, 57, 0.13, 1.0});  // A3
    Buzz(track, {0.19, 53, 0.16, 1.0}); // F3
    return track;
}

Track MakeChestBell() {
    Track track(kEffectRate, 2.2);
    Bell(track, {0.0, 86, 1.9, 1.0}); // D6
    // A little glitter of coins over the bell.
    const double glitter[][2] = {{0.06, 98}, {0.11, 102}, {0.16, 105}, {0.21, 110}};
    for (const auto& g : glitter) Glock(track, {g[0], g[1], 0.30, 0.22});
    return track;
}

Track MakeWinFanfare() {
    Track track(kEffectRate, 1.6);
    // Pick-up arpeggio, a held fifth, and the landing on a full chord.
    const double lead[][3] = {{0.00, 67, 0.09}, {0.12, 72, 0.09}, {0.24, 76, 0.09},
                              {0.36, 79, 0.20}, {0.62, 76, 0.08}, {0.74, 79, 0.62}};
    for (const auto& n : lead) Brass(track, {n[0], n[1], n[2], 0.9});
    Brass(track, {0.74, 72, 0.62, 0.45});  // C5
    Brass(track, {0.74, 76, 0.62, 0.40});  // E5
    Brass(track, {0.74, 60, 0.62, 0.35});  // C4
    Glock(track, {0.74, 96, 0.50, 0.18});  // C7 shine
    Glock(track, {0.80, 103, 0.45, 0.10}); // G7
    return track;
}

Track MakeLosePhrase() {
    // A slow chromatic fall on a soft ocarina, resting on a quiet low chord.
    Track track(kEffectRate, 1.85);
    const double fall[][3] = {{0.00, 67, 0.26}, {0.34, 66, 0.26}, {0.68, 65, 0.26}, {1.02, 64, 0.60}};
    for (const auto& n : fall) Ocarina(track, {n[0], n[1], n[2], 0.8});
    Marimba(track, {1.02, 48, 0.62, 0.35}); // C3
    Marimba(track, {1.02, 55, 0.62, 0.25}); // G3
    return track;
}

} // namespace synth
