#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Loudness.h"

namespace Tessel::Aeonfold {

// One clip of the bank: its name (the sound settings' entry it fills), whether it is a loop, the volume the sound
// settings play it at, and the loudness it is to be heard at when played so (see HeardLoudness). The bank makes
// each clip that loud, so that music, ambience and effects keep their places against each other.
struct SoundBankEntry {
    std::string_view name;
    bool loops = false;
    float volume = 1.0f;
    float loudness = -20.0f;
};

// Every sound of the game, synthesized at start-up: the one-shot effects, the background music and the two
// ambience loops (happy humans, storm). The three loops share key (C major) and tempo (96 beats per minute), so
// they sit well together whichever of them play at once. The same seed always gives the same samples.
class SoundBank {
public:
    static constexpr std::uint64_t DefaultSeed = 0xae0f01d5u;

    explicit SoundBank(std::uint64_t seed = DefaultSeed);

    // The bank's contents in the order of the sound settings' fields.
    static std::span<const SoundBankEntry> Entries();
    // The entry of a name, or null.
    static const SoundBankEntry* FindEntry(std::string_view name);

    // Synthesizes one clip of the bank alone, exactly as a bank of this seed holds it; null for an unknown name.
    static std::shared_ptr<const Aeon::Audio::AudioClip> MakeClip(std::string_view name,
                                                                  std::uint64_t seed = DefaultSeed);

    // For a backend that plays nothing: the loops as silent clips of their exact length and channels (the music
    // alone would take a sixth of a second and megabytes to make), the one-shots as made. Null for an unknown name.
    static std::shared_ptr<const Aeon::Audio::AudioClip> MakeSilentClip(std::string_view name,
                                                                        std::uint64_t seed = DefaultSeed);

    // The level a clip is heard at: a loop (heard for long) by its gated average, an effect by its loudest moment.
    static float HeardLoudness(const Aeon::Audio::Loudness& loudness, bool loops) {
        return loops ? loudness.integrated : loudness.momentaryMax;
    }

    // The clip of a name, or null when the bank has none by that name.
    std::shared_ptr<const Aeon::Audio::AudioClip> Find(std::string_view name) const;
    // Every clip, in the order of Entries().
    const std::vector<std::shared_ptr<const Aeon::Audio::AudioClip>>& Clips() const { return _clips; }

private:
    std::vector<std::shared_ptr<const Aeon::Audio::AudioClip>> _clips;
};

} // namespace Tessel::Aeonfold
