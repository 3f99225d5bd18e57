/*
 * Checks the WAV encoder against SDL's own reader, the file writer against the file system, and
 * the rules an AudioClip enforces on its samples.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>
#include <filesystem>

#include "engine/audio/WavFile.h"

using namespace Aeon::Audio;

TEST(WavFile, EncodesWhatSdlReadsBackSampleForSample) {
    std::vector<std::int16_t> samples;
    for (int i = 0; i < 1000; ++i) {
        // The two ramps cross zero in opposite directions and stay within 16 bits, so swapped
        // channels, swapped bytes or a lost sign would show.
        samples.push_back(static_cast<std::int16_t>(i * 37 - 20000));
        samples.push_back(static_cast<std::int16_t>(-i * 29 + 15000));
    }
    const AudioClip clip("Stereo", 2, samples);
    const std::vector<std::uint8_t> wav = EncodeWav(clip);

    SDL_AudioSpec loaded{};
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    // The argument 1 makes SDL close the memory stream itself, even when loading fails.
    ASSERT_NE(
        SDL_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1, &loaded, &buffer, &length),
        nullptr)
        << SDL_GetError();
    EXPECT_EQ(loaded.freq, 44100);
    EXPECT_EQ(loaded.format, AUDIO_S16LSB);
    EXPECT_EQ(loaded.channels, 2);
    // SDL gives the length in bytes, two per sample. It must be asserted before the copy, which
    // would otherwise write past the end of the vector.
    ASSERT_EQ(length, samples.size() * 2);
    std::vector<std::int16_t> decoded(samples.size());
    std::memcpy(decoded.data(), buffer, length);
    SDL_FreeWAV(buffer);
    EXPECT_EQ(decoded, samples);
}

TEST(WavFile, WritesAFileAndSaysWhyWhenItCannot) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "aeon_wav_test";
    std::filesystem::create_directories(dir);
    const AudioClip clip("Mono", 1, std::vector<std::int16_t>(441, 1000));
    std::string error;
    ASSERT_TRUE(WriteWavFile(clip, (dir / "Mono.wav").string(), error)) << error;
    // The header takes 44 bytes and the 441 mono samples two each, 926 in all.
    EXPECT_EQ(std::filesystem::file_size(dir / "Mono.wav"), 44u + 441u * 2u);

    // The subfolder does not exist and the writer must not create it; the error has to name the
    // path.
    EXPECT_FALSE(WriteWavFile(clip, (dir / "missing" / "Mono.wav").string(), error));
    EXPECT_NE(error.find("missing"), std::string::npos) << error;
    std::filesystem::remove_all(dir);
}

TEST(AudioClip, RefusesWhatIsNotMonoOrStereo) {
    // Six samples divide evenly by three, so only the channel count can be the reason for refusal.
    // Below, five samples cannot make whole stereo frames.
    EXPECT_THROW(AudioClip("Three", 3, std::vector<std::int16_t>(6)), std::invalid_argument);
    EXPECT_THROW(AudioClip("Torn", 2, std::vector<std::int16_t>(5)), std::invalid_argument);
    const AudioClip clip("Half", 2, std::vector<std::int16_t>(44100));
    EXPECT_EQ(clip.FrameCount(), 22050u);
    EXPECT_DOUBLE_EQ(clip.Duration(), 0.5);
}
