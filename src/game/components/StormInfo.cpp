/*
 * Runs one storm at a time, with _drifting and _clicksToActivate as its state. StartUp resolves
 * the managers, builds the cloud and subscribes; IsActive turning true then leads to ReleaseStorm,
 * and Update moves the cloud from there. The storm ends in StormFinishedFlight, or with the last
 * tap in OnStormClick, which starts Destruction; its ClaimReward returns through the subscription
 * to ActivateStormBonus. Both endings call DeactivateStorm and fire Finished.
 */
#include "game/components/StormInfo.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "framework/misc/EventManager.h"
#include "framework/modules/ui/UIManagerX.h"
#include "game/analytics/GamepulseHelper.h"
#include "game/app/App.h"
#include "game/components/SkyFlight.h"

namespace Tessel::Aeonfold::Components {

using Orvane::Common::Misc::EventManager;
using Orvane::Common::Modules::UI::UIManagerX;

namespace {
constexpr int TutorialStormStage = 12;
constexpr float DarkenSeconds = 1;
constexpr float DestructionSeconds = 1;

// A tutorial not resolved yet, or one without a list, counts as not completed.
bool StageCompleted(const CTutorial* tutorial, int stage) {
    if (!tutorial || !tutorial->CompletedStages) return false;
    const auto& done = *tutorial->CompletedStages;
    return std::find(done.begin(), done.end(), stage) != done.end();
}
} // namespace

void StormInfo::OnEnable() {
    // The start-up task shares the bag with the subscriptions, so OnDisable's Clear covers both.
    _lifetimeDisposables.Add(StartUp());
}

void StormInfo::OnDisable() {
    _lifetimeDisposables.Clear();
}

Aeon::Async::Task StormInfo::StartUp() {
    // StartUp runs on every enable, but the cloud and paths outlive a disable and must not be
    // built twice.
    if (!_pathsBuilt) {
        _stormManager = co_await App::Managers.ResolveAsync<CStorm>();
        if (!_stormObject) CreateStorm();
        BuildFlightPaths(GameObject(), _stormManager->FlightPaths.path, _flightPaths, "StormInfo");
        _pathsBuilt = true;
    }
    _stormManager = co_await App::Managers.ResolveAsync<CStorm>();
    _bonuses = co_await App::Managers.ResolveAsync<CBonuses>();
    _config = co_await App::Managers.ResolveAsync<Managers::CConfig>();
    _soundManager = co_await App::Managers.ResolveAsync<CSound>();
    _uiMain = co_await UIManagerX::Windows.ResolveAsync<UI::CUIMain>();
    if (!_stormManager) {
        Aeon::Log::Error("\t_stormManager == null!");
        co_return;
    }
    _lifetimeDisposables.Add(_stormManager->IsActive.Subscribe([this](const bool& active) {
        if (active) ReleaseStorm();
    }));
    _lifetimeDisposables.Add(_stormManager->ClaimReward.Subscribe([this] { ActivateStormBonus(); }));
    if (_stormButton) _lifetimeDisposables.Add(_stormButton->OnClick().Subscribe([this] { OnStormClick(); }));
    // Resolved after the subscriptions are in place, so a storm can be released while _tutorial is
    // still null; ReleaseStorm then skips the tutorial stage.
    _tutorial = co_await App::Managers.ResolveAsync<CTutorial>();
}

void StormInfo::CreateStorm() {
    _stormObject = BuildHidden(GameObject(), _stormManager->StormTemplate.path, "StormInfo");
    if (!_stormObject) {
        Aeon::Log::Error("\t_stormTransform == null!");
        return;
    }
    _stormTransform = &_stormObject->GetTransform();
    // Only x is read, and later scaling sets all three axes from it, so the template's scale is
    // taken as uniform.
    _defaultScale = _stormTransform->LocalScale().x;
    // Relies on the template's child order: the button on the first child, the tap particles on
    // the second.
    if (_stormObject->ChildCount() > 0) _stormButton = _stormObject->Child(0)->GetComponent<Aeon::Button>();
    if (_stormObject->ChildCount() > 1) _stormFx = _stormObject->Child(1)->GetComponent<Aeon::Fx::ParticleEmitter>();
    if (!_stormButton) Aeon::Log::Error("\t_stormButton == null!");
    // The destruction effect is made once and shown again for every destroyed storm.
    if (!_stormManager->StormDeathFxTemplate.Empty() && GameObject().Parent())
        _deathFx = BuildHidden(GameObject(), _stormManager->StormDeathFxTemplate.path, "StormInfo");
}

void StormInfo::Darken(float alpha, float seconds) {
    if (_uiMain) _uiMain->DarkenGameScreen.Execute(UI::DarkenRequest{alpha, seconds});
}

void StormInfo::ReleaseStorm() {
    Aeon::Log::Info("Release storm.");
    if (!_stormObject || _flightPaths.empty()) {
        // No cloud to tap away: the storm cannot be answered, so it passes at once rather than slowing the world.
        Aeon::Log::Warning("StormInfo: no cloud or no drift path; the storm passes at once");
        StormFinishedFlight();
        return;
    }
    // A wait left over from the last storm would end by claiming the reward, and
    // ActivateStormBonus would then hide the new cloud.
    _destruction.Cancel();
    if (_soundManager) _soundManager->PlayStormAudio.Execute();
    _clicksToActivate = _config ? _config->CoreConfig().StormClicksToDestroy : 6;
    _stormTransform->SetLocalScale({_defaultScale, _defaultScale, _defaultScale});
    _stormObject->SetActive(true);
    Darken(_config ? _config->CoreConfig().StormDarkening : 0.5f, DarkenSeconds);
    if (_uiMain) _uiMain->SwitchStorm.Execute(true);
    _path = PickFlightPath(_flightPaths);
    _driftStart = Aeon::Time::TimeSinceStart();
    _drifting = true;
    _stormTransform->SetPosition(_path->PointAt(0));
    if (_tutorial && !StageCompleted(_tutorial.get(), TutorialStormStage) && _stormButton) {
        TutorialStageInitData stage;
        stage.StageNumber = TutorialStormStage;
        stage.StageObject = &_stormButton->GameObject();
        stage.PreBindHelper = false;
        _tutorial->BeginStage.Execute(stage);
    }
}

void StormInfo::Update() {
    if (!_drifting) return;
    const float duration = _stormManager ? _stormManager->FlightDuration : 20.0f;
    // Progress along the path runs from 0 to 1: 5 s into a 20 s flight gives 0.25. A duration of
    // zero or less gives 2, which ends the flight on this update without dividing by it.
    const double t = duration > 0 ? (Aeon::Time::TimeSinceStart() - _driftStart) / duration : 2.0;
    if (t > 1) {
        StormFinishedFlight();
        return;
    }
    _stormTransform->SetPosition(_path->PointAt(static_cast<float>(t)));
}

void StormInfo::OnStormClick() {
    // Ignores taps once the cloud no longer drifts, so a storm cannot be destroyed twice.
    if (!_drifting || _clicksToActivate <= 0) return;
    --_clicksToActivate;
    const int clicksToDestroy = _config ? _config->CoreConfig().StormClicksToDestroy : 6;
    if (_clicksToActivate >= 1) {
        Aeon::Log::Info("Storm clicked. Clicks left = " + std::to_string(_clicksToActivate));
        // Goes from near 1 down towards a half, and scales both the cloud and the darkness. With 6
        // clicks to destroy, the first tap leaves 5 and gives 5 * 0.5 / 6 + 0.5 = 0.92; with 1
        // left it gives 0.58.
        const float f = clicksToDestroy > 0 ? _clicksToActivate * 0.5f / clicksToDestroy + 0.5f : 1.0f;
        const float s = _defaultScale * f;
        _stormTransform->SetLocalScale({s, s, s});
        Darken(f * (_config ? _config->CoreConfig().StormDarkening : 0.5f), 0);
        if (_stormFx) _stormFx->Play();
        if (_soundManager) _soundManager->PlaySoundOnce.Execute(Sounds::StormOnTap);
        return;
    }
    Aeon::Log::Info("Storm destroyed!");
    if (_soundManager) _soundManager->PlaySoundOnce.Execute(Sounds::StormOnDeath);
    // The cloud and the effect are children of the same object, so the local position carries over
    // unchanged.
    const Aeon::Vec3 where = _stormTransform->LocalPosition();
    DeactivateStorm();
    Darken(0, DarkenSeconds);
    if (_uiMain) _uiMain->SwitchStorm.Execute(false);
    if (_deathFx) {
        _deathFx->GetTransform().SetLocalPosition(where);
        _deathFx->SetActive(true);
        for (auto* emitter : _deathFx->GetComponentsInChildren<Aeon::Fx::ParticleEmitter>()) {
            // The effect object is reused, so particles left from an earlier storm are cleared
            // before it plays again.
            emitter->Clear();
            emitter->Play();
        }
    }
    _destruction.Cancel();
    _destruction = Destruction();
}

// Lets the effect play out before the reward is claimed; the claim reaches ActivateStormBonus
// through the subscription made in StartUp.
Aeon::Async::Task StormInfo::Destruction() {
    co_await Aeon::Async::Seconds(DestructionSeconds);
    if (_deathFx) _deathFx->SetActive(false);
    if (_stormManager) _stormManager->ClaimReward.Execute();
}

// Ends a storm without a reward. IsActive is lowered before Finished fires, so listeners to
// Finished already find the storm inactive.
void StormInfo::StormFinishedFlight() {
    Aeon::Log::Info("Storm finished flight.");
    Darken(0, DarkenSeconds);
    if (_uiMain) _uiMain->SwitchStorm.Execute(false);
    DeactivateStorm();
    if (_bonuses) _bonuses->SuggestingBonus.SetValue(Bonuses::None);
    if (_stormManager) {
        _stormManager->IsActive.SetValue(false);
        _stormManager->Finished.Execute();
    }
}

void StormInfo::ActivateStormBonus() {
    if (!StageCompleted(_tutorial.get(), TutorialStormStage)) EventManager::TriggerEvent("TutorialStage12Completed");
    if (_stormManager) _stormManager->Finished.Execute();
    // After a destroyed cloud this does nothing, as the last tap already hid it; it matters when
    // ClaimReward fires while a cloud is still up.
    DeactivateStorm();
    Analytics::GamepulseHelper::Track::RemovedStormDebuff();
}

void StormInfo::DeactivateStorm() {
    // Makes repeated calls harmless: the audio is stopped once per shown cloud.
    if (!_stormObject || !_stormObject->ActiveSelf()) return;
    _drifting = false;
    if (_soundManager) _soundManager->StopStormAudio.Execute();
    _stormObject->SetActive(false);
}

} // namespace Tessel::Aeonfold::Components
