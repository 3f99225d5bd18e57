/*
 * Plays the game's audio through four sources: one each for the music, the happy humans and the
 * storm, which loop, and one for single effects. Requests arrive through the CSound contract,
 * clips are looked up in SoundLibrary, and the user's two switches mute the sources. A loop
 * requested before its clip is ready is parked in _pendingLoops and goes through PlayLoop again
 * once the wait ends, while an effect in that position is dropped. StartUp makes the sources
 * before it subscribes to the contract, and the switches are connected last, when the user data is
 * there.
 */
#include "game/managers/MSound.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "framework/extensions/ContractExtension.h"
#include "game/app/App.h"
#include "game/managers/CConfig.h"
#include "game/managers/CUserData.h"
#include "game/sound/SoundLibrary.h"

namespace Tessel::Aeonfold::Managers {

void MSound::OnEnable() {
    _lifetimeDisposables.Add(StartUp());
}

void MSound::OnDisable() {
    _lifetimeDisposables.Clear();
    // The waits went with the subscriptions.
    _pendingLoops = {};
}

void MSound::OnDestroy() {
    // The sources stop their voices as they go.
    _backgroundMusicSource.reset();
    _happyHumanSource.reset();
    _stormSoundSource.reset();
    _soundSource.reset();
}

bool MSound::EnsureSources() {
    // The four sources are made together, so this one stands for all of them and enabling again
    // makes no second set. Without a backend they all stay null, which is why the code that plays
    // or stops tests the pointer first.
    if (_soundSource) return true;
    Aeon::Audio::AudioBackend* backend = Aeon::Platform::Current().audio;
    if (!backend) return false;
    _backgroundMusicSource = std::make_unique<Aeon::Audio::AudioSource>(*backend);
    _happyHumanSource = std::make_unique<Aeon::Audio::AudioSource>(*backend);
    _stormSoundSource = std::make_unique<Aeon::Audio::AudioSource>(*backend);
    _soundSource = std::make_unique<Aeon::Audio::AudioSource>(*backend);
    // Silent until the settings arrive.
    _backgroundMusicSource->SetMute(!_musicEnabled);
    _happyHumanSource->SetMute(!_soundEnabled);
    _stormSoundSource->SetMute(!_soundEnabled);
    _soundSource->SetMute(!_soundEnabled);
    return true;
}

Aeon::Async::Task MSound::StartUp() {
    auto config = co_await App::Managers.ResolveAsync<CConfig>();
    _sConfig = config->CoreConfig().SoundConfig;
    if (!EnsureSources()) Aeon::Log::Warning("MSound: no audio output; the game plays silently");

    _contract = Orvane::Common::Extensions::ContractExtension::Get<CSound>(this, "");
    _lifetimeDisposables.Add(_contract->PlaySoundOnce.Subscribe([this](const Sounds& s) { PlaySoundOnce(s); }));
    _lifetimeDisposables.Add(_contract->PlayBackgroundMusic.Subscribe(
        [this] { PlayLoop(_backgroundMusicSource.get(), _sConfig.BackgroundMusic, _musicEnabled); }));
    _lifetimeDisposables.Add(_contract->PlayHappyHumansAudio.Subscribe(
        [this] { PlayLoop(_happyHumanSource.get(), _sConfig.HappyHumans, _soundEnabled); }));
    _lifetimeDisposables.Add(_contract->PlayStormAudio.Subscribe(
        [this] { PlayLoop(_stormSoundSource.get(), _sConfig.StormThunder, _soundEnabled); }));
    _lifetimeDisposables.Add(_contract->StopStormAudio.Subscribe([this] {
        // Clearing wanted calls off a start that still waits for its clip; with Stop alone the
        // storm would begin after it had been ended. Index 2 is the storm's place in LoopSource,
        // as 1 is that of the happy humans below.
        _pendingLoops[2].wanted = false;
        if (_stormSoundSource) _stormSoundSource->Stop();
    }));
    _lifetimeDisposables.Add(_contract->StopHappyHumansAudio.Subscribe([this] {
        _pendingLoops[1].wanted = false;
        if (_happyHumanSource) _happyHumanSource->Stop();
    }));
    // Registered only after the subscriptions above, so a request sent by whoever was waiting for
    // the contract finds its handler.
    if (!_registered) {
        App::Managers.Register(_contract);
        _registered = true;
    }

    auto userData = co_await App::Managers.ResolveAsync<CUserData>();
    if (userData->SettingsData && userData->SettingsData->Value()) {
        auto settings = userData->SettingsData->Value();
        _lifetimeDisposables.Add(settings->SoundRx.Subscribe([this](const bool& on) {
            _soundEnabled = on;
            // Muting does not stop a loop, so one that is running goes on unheard until the switch
            // is turned back on.
            for (auto* source : {_stormSoundSource.get(), _soundSource.get(), _happyHumanSource.get()}) {
                if (source) source->SetMute(!on);
            }
        }));
        _lifetimeDisposables.Add(settings->MusicRx.Subscribe([this](const bool& on) {
            _musicEnabled = on;
            if (!_backgroundMusicSource) return;
            _backgroundMusicSource->SetMute(!on);
            // Music requested while the switch was off has its clip set but was not played, so
            // unmuting alone would leave it silent. Without a clip no music has been set up yet,
            // and there is nothing to start.
            if (on && _backgroundMusicSource->Clip() && !_backgroundMusicSource->IsPlaying())
                _backgroundMusicSource->Play();
        }));
    }
    // Taken before subscribing, so that the amount already owned does not count as earned.
    _lastResources = userData->AllResourcesAmount.Value();
    _lifetimeDisposables.Add(userData->AllResourcesAmount.Subscribe([this](const double& amount) {
        // Only a rise is heard: 100 to 120 plays, 120 to 50 does not. The remembered amount
        // follows downwards too, so 50 to 60 plays again.
        if (amount > _lastResources) PlaySoundOnce(Sounds::PearlEarning);
        _lastResources = amount;
    }));
}

void MSound::PlaySoundOnce(Sounds sound) {
    const Configs::SoundConfig& c = _sConfig;
    switch (sound) {
    case Sounds::PearlEarning:
        return PlaySound(c.PearlEarning);
    case Sounds::HappyHumans:
        return PlaySound(c.HappyHumans);
    case Sounds::BirdQuack:
        return PlaySound(c.BirdQuack);
    case Sounds::StormThunder:
        return PlaySound(c.StormThunder);
    case Sounds::RulerIconAppearance:
        return PlaySound(c.RulerIconAppearance);
    case Sounds::X2IconAppearance:
        return PlaySound(c.X2IconAppearance);
    case Sounds::X2Apply:
        return PlaySound(c.X2Apply);
    case Sounds::WindowOpening:
        return PlaySound(c.WindowOpening);
    case Sounds::WindowCelebrationOpening:
        return PlaySound(c.WindowCelebrationOpening);
    case Sounds::UpgradeButtonClick:
        return PlaySound(c.UpgradeButtonClick);
    case Sounds::BuildingUnlocked:
        return PlaySound(c.BuildingUnlocked);
    case Sounds::BuildingBought:
        return PlaySound(c.BuildingBought);
    case Sounds::StormOnTap:
        return PlaySound(c.StormOnTap);
    case Sounds::StormOnDeath:
        return PlaySound(c.StormOnDeath);
    }
    // A value outside the table does nothing.
}

void MSound::PlaySound(const std::optional<Configs::AudioClipSettings>& clip) {
    // Tested before the sound switch, so a clip absent from the configuration is logged even while
    // sound is off.
    if (!clip) {
        Aeon::Log::Error("Sound clip not found!");
        return;
    }
    if (!_soundEnabled || !_soundSource) return;
    auto pcm = SoundLibrary::Find(clip->Clip());
    if (!pcm && SoundLibrary::IsComing(clip->Clip())) {
        // An effect belongs to its moment (a pearl landing, a button pressed): heard late it would mark nothing, so
        // one asked for before its clip is ready is left out.
        const std::string name = SoundLibrary::NameOf(clip->Clip());
        // Remembers the names already reported, so a repeated effect does not fill the log while
        // its clip is on the way.
        if (std::find(_skippedEffects.begin(), _skippedEffects.end(), name) == _skippedEffects.end()) {
            Aeon::Log::Info("Sound " + name + " skipped: its clip is not ready yet");
            _skippedEffects.push_back(name);
        }
        return;
    }
    if (!pcm) {
        Aeon::Log::Error("Sound clip not found!");
        return;
    }
    _soundSource->PlayOneShot(pcm, clip->Volume());
}

// Sets the source up even when allowed is false and only leaves out Play; the music switch relies
// on finding that clip later. A clip still on its way is handed to StartWhenReady.
void MSound::PlayLoop(Aeon::Audio::AudioSource* source, const std::optional<Configs::AudioClipSettings>& clip,
                      bool allowed) {
    if (!clip) {
        Aeon::Log::Error("Sound clip not found!");
        return;
    }
    if (!source) return;
    auto pcm = SoundLibrary::Find(clip->Clip());
    if (!pcm && SoundLibrary::IsComing(clip->Clip())) {
        StartWhenReady(source, *clip, allowed);
        return;
    }
    if (!pcm) {
        Aeon::Log::Error("Sound clip not found!");
        return;
    }
    // A repeated request for the same clip skips the setup and goes straight to Play.
    if (source->Clip() != pcm) {
        source->SetClip(pcm);
        source->SetVolume(clip->Volume());
        source->SetLoop(true);
    }
    if (allowed) source->Play();
}

// This order is also that of _pendingLoops and of the fixed indexes in the stop handlers, so they
// have to change together.
Aeon::Audio::AudioSource* MSound::LoopSource(size_t index) const {
    switch (index) {
    case 0:
        return _backgroundMusicSource.get();
    case 1:
        return _happyHumanSource.get();
    default:
        return _stormSoundSource.get();
    }
}

void MSound::StartWhenReady(Aeon::Audio::AudioSource* source, const Configs::AudioClipSettings& clip, bool allowed) {
    size_t index = 0;
    // Compares all sources but the last, whose index is the result when none of the earlier ones
    // matched.
    while (index + 1 < _pendingLoops.size() && LoopSource(index) != source)
        ++index;
    PendingLoop& pending = _pendingLoops[index];
    pending.clip = clip;
    pending.allowed = allowed;
    pending.wanted = true;
    // One wait per loop is enough: a further request only renews the clip and the permission,
    // which the running wait reads when it ends. This also covers a stop and a new request between
    // two frames.
    if (pending.waiting) return;
    pending.waiting = true;
    _lifetimeDisposables.Add(WaitForLoop(index));
}

Aeon::Async::Task MSound::WaitForLoop(size_t index) {
    // One look a frame; the library answers without waiting and without allocating.
    while (_pendingLoops[index].wanted && !SoundLibrary::Find(_pendingLoops[index].clip->Clip()) &&
           SoundLibrary::IsComing(_pendingLoops[index].clip->Clip()))
        co_await Aeon::Async::NextFrame();
    PendingLoop& pending = _pendingLoops[index];
    // Cleared before the early return as well, otherwise a loop called off once could not be
    // waited for again.
    pending.waiting = false;
    if (!pending.wanted) co_return;
    pending.wanted = false;
    // The music follows its switch as it is now: turned on meanwhile, it starts; turned off, it starts muted, as it
    // would have had it been ready in time.
    const bool allowed = index == 0 ? pending.allowed || _musicEnabled : pending.allowed;
    PlayLoop(LoopSource(index), pending.clip, allowed);
}

} // namespace Tessel::Aeonfold::Managers
