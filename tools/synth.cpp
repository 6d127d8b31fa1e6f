// Renders the game's sound effects and background music into WAV files under
// the asset folder given on the command line, and prints the figures of each
// file so a change in loudness or length is seen at build time.
//
//   kalova_synth <asset-dir>

#include <cstdio>
#include <filesystem>

#include "synth/Effects.h"
#include "synth/Music.h"
#include "synth/Signal.h"

namespace {

// Effects share one loudness so none jumps out; the music sits well below
// them so answers and chimes are always heard over it.
constexpr double kEffectLoudestDb = -10.5;
constexpr double kMusicRmsDb = -18.0;
constexpr double kPeakCapDb = -1.0;

enum class Kind { Effect, Music };

struct Product {
    const char* path;
    synth::Track (*make)();
    Kind kind;
};

const Product kProducts[] = {
    {"Sounds/Countdown.wav", synth::MakeCountdownTick, Kind::Effect},
    {"Sounds/CountdownStart.wav", synth::MakeCountdownStart, Kind::Effect},
    {"Sounds/SoundCling.wav", synth::MakeCorrectCling, Kind::Effect},
    {"Sounds/SoundError.wav", synth::MakeWrongBuzz, Kind::Effect},
    {"Sounds/SoundBell.wav", synth::MakeChestBell, Kind::Effect},
    {"Sounds/SoundWin.wav", synth::MakeWinFanfare, Kind::Effect},
    {"Sounds/SoundLose.wav", synth::MakeLosePhrase, Kind::Effect},
    {"Music/Background.wav", synth::MakeBackgroundMusic, Kind::Music},
};

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <asset-dir>\n", argv[0]);
        return 2;
    }
    const std::filesystem::path root = argv[1];
    std::printf("%-26s %7s %6s %9s %8s %11s\n", "file", "seconds", "rate", "peak dB", "rms dB", "loudest dB");
    for (const Product& product : kProducts) {
        synth::Track track = product.make();
        if (product.kind == Kind::Effect) {
            synth::TrimEdges(track);
            synth::SetLoudness(track, kEffectLoudestDb, kPeakCapDb);
        } else {
            synth::SetAverageLevel(track, kMusicRmsDb, kPeakCapDb);
        }
        if (!synth::WriteWav(track, root / product.path)) {
            std::fprintf(stderr, "kalova_synth: cannot write %s\n", (root / product.path).c_str());
            return 1;
        }
        const synth::Figures f = synth::Measure(track);
        std::printf("%-26s %7.3f %6d %9.1f %8.1f %11.1f\n", product.path, f.seconds, track.Rate(), f.peakDb, f.rmsDb,
                    f.loudestDb);
    }
    return 0;
}
