#pragma once
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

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
    // A loop asked for while its clip is still being made: it starts when the clip is ready, if it is still wanted.
    void StartWhenReady(Aeon::Audio::AudioSource* source, const Configs::AudioClipSettings& clip, bool allowed);
    Aeon::Async::Task WaitForLoop(size_t index);
    Aeon::Audio::AudioSource* LoopSource(size_t index) const;

    // What a loop waits for: the clip it asked for, whether its switch allowed it then, and whether it is still
    // wanted (a stop while it waits cancels it).
    struct PendingLoop {
        std::optional<Configs::AudioClipSettings> clip;
        bool allowed = false;
        bool wanted = false;
        bool waiting = false;
    };
    // Music, happy humans, storm.
    std::array<PendingLoop, 3> _pendingLoops;
    // The effects skipped so far because their clip was not ready, each said once in the log.
    std::vector<std::string> _skippedEffects;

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
