// aeon_soundbank [--seed N] [--pictures] DIR
// Synthesizes the game's sound bank, writes every clip as DIR/<name>.wav and prints each clip's levels: peak and
// RMS, the loudness it is heard at (the gated average of 400 ms windows, weighted as the ear hears; see
// engine/audio/Loudness.h), its loudest window, and "played": the level it is heard at from the game, at its volume.
// With
// --pictures it also draws each clip as DIR/<name>.png (waveform and spectrogram), to judge the sounds by eye.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "FrequencyImage.h"
#include "engine/audio/ClipLevels.h"
#include "engine/audio/WavFile.h"
#include "game/sound/SoundBank.h"

namespace {

int Usage() {
    std::fprintf(stderr, "usage: aeon_soundbank [--seed N] [--pictures] DIR\n"
                         "Writes every clip of the sound bank as DIR/<name>.wav and prints its levels;\n"
                         "--pictures also draws each clip's waveform and spectrogram as DIR/<name>.png.\n");
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    std::uint64_t seed = Tessel::Aeonfold::SoundBank::DefaultSeed;
    std::string directory;
    bool pictures = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            Usage();
            return 0;
        }
        if (arg == "--pictures") {
            pictures = true;
        } else if (arg == "--seed" && i + 1 < argc) {
            char* end = nullptr;
            seed = std::strtoull(argv[++i], &end, 0);
            if (end == argv[i] || *end != '\0') {
                std::fprintf(stderr, "aeon_soundbank: '%s' is not a seed\n", argv[i]);
                return 2;
            }
        } else if (directory.empty() && !arg.starts_with("-")) {
            directory = arg;
        } else {
            return Usage();
        }
    }
    if (directory.empty()) {
        return Usage();
    }

    std::error_code error;
    std::filesystem::create_directories(directory, error);
    if (error) {
        std::fprintf(stderr, "aeon_soundbank: cannot create '%s': %s\n", directory.c_str(), error.message().c_str());
        return 1;
    }

    const auto start = std::chrono::steady_clock::now();
    const Tessel::Aeonfold::SoundBank bank(seed);
    const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("Synthesized %zu clips in %.1f ms (seed %llu).\n\n", bank.Clips().size(), elapsed * 1000.0,
                static_cast<unsigned long long>(seed));
    std::printf("%-26s %4s %3s %8s %8s %8s %7s %7s %7s %9s %6s %7s %s\n", "clip", "loop", "ch", "seconds", "peak dB",
                "rms dB", "heard", "loudest", "played", "dc", "volume", "make ms", "seam");

    int problems = 0;
    for (const auto& clip : bank.Clips()) {
        const Tessel::Aeonfold::SoundBankEntry* entry = Tessel::Aeonfold::SoundBank::FindEntry(clip->Name());
        const bool loops = entry && entry->loops;
        const Aeon::Audio::ClipLevels levels = Aeon::Audio::MeasureClip(*clip);
        const bool smooth = Aeon::Audio::SeamIsSmooth(levels);
        const auto makeStart = std::chrono::steady_clock::now();
        Tessel::Aeonfold::SoundBank::MakeClip(clip->Name(), seed);
        const double makeMs =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - makeStart).count() * 1000.0;
        // A loop is heard by its average level, an effect by its loudest moment; played at the bank's volume.
        const float heard = Tessel::Aeonfold::SoundBank::HeardLoudness(levels.loudness, loops);
        const float volume = entry ? entry->volume : 1.0f;
        std::printf("%-26s %4s %3d %8.3f %8.2f %8.2f %7.1f %7.1f %7.1f %9.6f %6.2f %7.1f %s\n", clip->Name().c_str(),
                    loops ? "yes" : "", clip->Channels(), clip->Duration(), Aeon::Audio::ToDecibels(levels.peak),
                    Aeon::Audio::ToDecibels(levels.rms), levels.loudness.integrated, levels.loudness.momentaryMax,
                    heard + Aeon::Audio::ToDecibels(volume), levels.dcOffset, volume, makeMs,
                    loops ? (smooth ? "smooth" : "CLICKS") : "");
        if (levels.peak >= 1.0f || (loops && !smooth)) {
            ++problems;
        }

        const std::string path = (std::filesystem::path(directory) / (clip->Name() + ".wav")).string();
        std::string writeError;
        if (!Aeon::Audio::WriteWavFile(*clip, path, writeError)) {
            std::fprintf(stderr, "aeon_soundbank: %s\n", writeError.c_str());
            return 1;
        }
        const std::string picture = (std::filesystem::path(directory) / (clip->Name() + ".png")).string();
        if (pictures && !WriteSpectrogram(*clip, picture, writeError)) {
            std::fprintf(stderr, "aeon_soundbank: %s\n", writeError.c_str());
            return 1;
        }
    }
    std::printf("\nWrote %zu files to %s%s\n", bank.Clips().size(), directory.c_str(),
                problems ? " (some clips need attention, see above)" : "");
    return problems ? 1 : 0;
}
