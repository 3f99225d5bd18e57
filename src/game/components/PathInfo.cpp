/*
 * Turns taps on a road into a speed-up of its civilization's humans and, during the tutorial, into
 * progress of the road stage. OnEnable finds the civilization, then StartUp waits for the managers
 * and listens for completed stages only where the tutorial applies. When the stage before the
 * road's completes, the hand appears and a counter subscription waits for enough taps, which Tap
 * supplies.
 */
#include "game/components/PathInfo.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "framework/misc/EventManager.h"
#include "game/analytics/GamepulseHelper.h"
#include "game/app/App.h"
#include "game/components/CivilizationInfo.h"
#include "game/managers/CTutorial.h"
#include "game/managers/CUserData.h"

namespace Tessel::Aeonfold::Components {

namespace {
// The stage before the road's, the road's own, and the taps that complete it.
constexpr int StageBeforeRoad = 3;
constexpr int RoadStage = 4;
constexpr int TapsToCompleteRoadStage = 5;
} // namespace

void PathInfo::Fields(Aeon::FieldBinder& f) { f("_tutorialHand", _tutorialHand); }

void PathInfo::OnEnable() {
    Aeon::SceneObject* parent = GameObject().Parent();
    Aeon::SceneObject* grandparent = parent ? parent->Parent() : nullptr;
    _civilization = grandparent ? grandparent->GetComponent<CivilizationInfo>() : nullptr;
    if (!_civilization) {
        Aeon::Log::Error("Couldn't get CivilizationInfo from parent object. (" + GameObject().Path() + ")");
        if (Aeon::Scene* scene = GameObject().GetScene()) scene->Destroy(GameObject());
        // StartUp reads _civilization without a check, so it must not run here.
        return;
    }
    _lifetimeDisposables.Add(StartUp());
}

Aeon::Async::Task PathInfo::StartUp() {
    _userData = co_await App::Managers.ResolveAsync<CUserData>();
    _tutorial = co_await App::Managers.ResolveAsync<CTutorial>();
    // Both managers are resolved before this exit because Tap uses them on every road, tutorial or
    // not.
    if (_tutorial->IsCompleted.Value() || !_tutorialHand) co_return;
    if (_civilization->CivilizationType() != Civilizations::CroMagnons) co_return;
    _lifetimeDisposables.Add(_tutorial->StageCompleted.Subscribe([this](const int& stage) { OnStageCompleted(stage); }));
}

void PathInfo::OnStageCompleted(int stage) {
    if (stage != StageBeforeRoad) {
        ShowHand(false);
        return;
    }
    // Drops an earlier counter subscription, so one tap cannot complete the stage twice.
    _counterSubscription.Dispose();
    _counterSubscription = _tutorialTapCounter.Subscribe([this](const int& taps) {
        // Tested for equality, so going past the goal triggers nothing: counting from 0, the fifth
        // tap completes the stage and a sixth is ignored.
        if (taps != TapsToCompleteRoadStage) return;
        Orvane::Common::Misc::EventManager::TriggerEvent("TutorialStage4Completed");
        if (_tutorialHand) _tutorialHand->Reset();
        ShowHand(false);
    });
    _tutorial->BeginStage.Execute(TutorialStageInitData{RoadStage, false, &GameObject()});
    ShowHand(true);
    if (_tutorialHand) _tutorialHand->PlayTap();
}

void PathInfo::ShowHand(bool shown) {
    if (_tutorialHand) _tutorialHand->GameObject().SetActive(shown);
}

// Works before StartUp has finished: the humans still speed up, while the tutorial count and the
// analytics event are skipped until their managers are there.
void PathInfo::Tap() {
    if (!_civilization) return;
    _civilization->SpeedUpHumans.Execute();
    if (_tutorial && !_tutorial->IsCompleted.Value() && _tutorial->CurrentStageNumber.Value() == RoadStage)
        _tutorialTapCounter.SetValue(_tutorialTapCounter.Value() + 1);
    if (_userData && _userData->Level.Value() == 1) Analytics::GamepulseHelper::Track::Player1LevelTapRoad();
}

} // namespace Tessel::Aeonfold::Components
