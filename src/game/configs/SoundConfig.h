#pragma once

#include <optional>
#include <string>
#include <utility>

namespace Tessel::Aeonfold::Configs {

// One clip and the volume it is played at. The clip is a path under the resource folder ("Sounds/...").
class AudioClipSettings {
public:
    AudioClipSettings() = default;
    AudioClipSettings(std::string clip, float volume) : _clip(std::move(clip)), _volume(volume) {}

    const std::string& Clip() const { return _clip; }
    float Volume() const { return _volume; }

private:
    std::string _clip;
    float _volume = 1;
};

// The sounds of the game. An entry left empty (null in the asset) is a sound that is not authored yet: the sound
// manager reports it each time it is asked for and plays nothing.
struct SoundConfig {
    std::optional<AudioClipSettings> BackgroundMusic;
    std::optional<AudioClipSettings> HappyHumans;
    std::optional<AudioClipSettings> PearlEarning;
    std::optional<AudioClipSettings> BirdQuack;
    float BirdQuackInterval = 0; // seconds between two quacks of the flying bird
    std::optional<AudioClipSettings> StormThunder;
    float StormThunderInterval = 0; // seconds
    std::optional<AudioClipSettings> StormOnTap;
    std::optional<AudioClipSettings> StormOnDeath;
    std::optional<AudioClipSettings> RulerIconAppearance;
    std::optional<AudioClipSettings> X2IconAppearance;
    std::optional<AudioClipSettings> X2Apply;
    std::optional<AudioClipSettings> BuildingUnlocked;
    std::optional<AudioClipSettings> BuildingBought;
    std::optional<AudioClipSettings> WindowOpening;
    std::optional<AudioClipSettings> WindowCelebrationOpening;
    std::optional<AudioClipSettings> UpgradeButtonClick;
};

} // namespace Tessel::Aeonfold::Configs
