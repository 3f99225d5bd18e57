#pragma once
#include <memory>
#include <optional>

#include "engine/async/Task.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "game/configs/SoundConfig.h"
#include "game/managers/CSound.h"

namespace Tessel::Aeonfold::Managers {

// Plays every sound of the game: one-shot effects, the background music and the happy-humans and storm loops,
// following the player's music and sound switches. It also plays the pearl sound whenever the resources grow.
class MSound : public Aeon::Component {
public:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    Aeon::Async::Task StartUp();
    void PlaySoundOnce(Sounds sound);
    void PlaySound(const std::optional<Configs::AudioClipSettings>& clip);
    // Puts the clip on the source (looping) when it is not there yet, then starts it when its switch allows.
    void PlayLoop(Aeon::Audio::AudioSource* source, const std::optional<Configs::AudioClipSettings>& clip,
                  bool allowed);
    bool EnsureSources();

    // The four audio sources of the manager: music, happy humans, storm, and the effects.
    std::unique_ptr<Aeon::Audio::AudioSource> _backgroundMusicSource;
    std::unique_ptr<Aeon::Audio::AudioSource> _happyHumanSource;
    std::unique_ptr<Aeon::Audio::AudioSource> _stormSoundSource;
    std::unique_ptr<Aeon::Audio::AudioSource> _soundSource;

    std::shared_ptr<CSound> _contract;
    Configs::SoundConfig _sConfig;
    bool _soundEnabled = false;
    bool _musicEnabled = false;
    bool _registered = false;
    double _lastResources = 0;
    Aeon::Rx::CompositeDisposable _lifetimeDisposables;
};

} // namespace Tessel::Aeonfold::Managers
