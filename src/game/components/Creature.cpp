/*
 * Turns a pointer click into income, with a pearl, an effect, an animation and a vibration to show
 * it, and counts taps for one tutorial stage. Enabling the component starts a coroutine that
 * resolves the managers one by one; until the ones it needs are there, TapIncome gives nothing and
 * Tap returns without effect. An effect borrowed from the pool is recorded with its timer, and
 * goes back when that timer fires or when a live animal is disabled. The tutorial part waits for
 * the stage before its own to complete, begins its stage, and ends it through a listener on the
 * tap counter.
 */
#include "game/components/Creature.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/fx/ParticleEmitter.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonData.h"
#include "framework/misc/EventManager.h"
#include "framework/modules/Modules.h"
#include "framework/modules/ui/UIManagerX.h"
#include "framework/modules/vibrations/CVibrationsManager.h"
#include "game/analytics/GamepulseHelper.h"
#include "game/app/App.h"
#include "game/components/CivilizationArt.h"
#include "game/components/CivilizationInfo.h"
#include "game/components/TutorialHand.h"
#include "game/managers/CBonusX2.h"
#include "game/managers/CConfig.h"
#include "game/managers/CTutorial.h"
#include "game/managers/CUserData.h"
#include "game/ui/CUIMain.h"

namespace Tessel::Aeonfold::Components {

namespace {
// The stage before the animal's, the animal's own, and the taps that complete it.
constexpr int StageBeforeCreature = 9;
constexpr int CreatureStage = 10;
constexpr int TapsToCompleteCreatureStage = 5;
// The pulse of a tap (the vibration settings list it as a medium impact).
constexpr int CreatureTapVibration = 4;
// The spawn point is taken in the space of the top of the hierarchy, found within this many steps up.
constexpr int MaxStepsUp = 20;
} // namespace

void Creature::Fields(Aeon::FieldBinder& f) {
    f("_pearlObject", _pearlObject);
    f("_tutorialHand", _tutorialHand);
}

void Creature::Awake() {
    // May stay null when no parent carries the info: TapIncome then pays nothing and StartUp
    // leaves the tutorial alone.
    _civilization = GetComponentInParent<CivilizationInfo>();
    Dress();
}

void Creature::Dress() {
    auto* skeleton = GetComponent<Aeon::Skeletal::SkeletonAnimation>();
    const auto* art = GetComponentInParent<CivilizationArt>();
    // A skeleton that already has its data is left as it is, and an empty path means there is
    // nothing to load.
    if (!skeleton || skeleton->HasSkeleton() || !art || art->CreatureSkeleton().Empty()) return;
    std::string error;
    auto data = Aeon::Skeletal::SkeletonData::Load(art->CreatureSkeleton().path, error);
    // A failed load is not fatal: the animal stays without a skeleton, and Tap checks for one
    // before it animates, so taps still pay.
    if (!data) {
        Aeon::Log::Error("Creature " + GameObject().Path() + ": " + error);
        return;
    }
    skeleton->SetSkeletonData(std::move(data));
}

void Creature::OnEnable() {
    // The running task is kept beside the tutorial subscription, so OnDisable drops both together
    // and the next OnEnable starts again without doubling the listener.
    _lifetimeDisposables.Add(StartUp());
}

void Creature::OnDisable() {
    _lifetimeDisposables.Clear();
    ReleaseEffects();
}

void Creature::OnDestroy() {
    // OnDisable leaves this subscription alone, so it has to end here: its callback holds a bare
    // pointer to the animal.
    _counterSubscription.Dispose();
    // The effects playing go with the animal, their parent: only their timers are left to stop.
    for (const PlayingEffect& e : _effects)
        Aeon::Scheduler::Main().CancelTimer(e.timer);
    _effects.clear();
}

Aeon::Async::Task Creature::StartUp() {
    // A tap can arrive while any of these waits is pending. TapIncome tests the first four
    // pointers itself; _userData, filled last, is tested on its own in Tap.
    _uiMain = co_await Orvane::Common::Modules::UI::UIManagerX::Windows.ResolveAsync<UI::CUIMain>();
    _config = co_await App::Managers.ResolveAsync<Managers::CConfig>();
    _bonusX2 = co_await App::Managers.ResolveAsync<CBonusX2>();
    _tutorial = co_await App::Managers.ResolveAsync<CTutorial>();
    _userData = co_await App::Managers.ResolveAsync<CUserData>();
    // The pool is built once and survives disabling. Without a view configuration or a tap effect
    // named in it there is no pool, and PlayTapFx does nothing.
    if (!_tapFxPool && _config->ViewConfigRx.Value() && !_config->ViewConfig().CreatureTapFx().empty())
        _tapFxPool = std::make_unique<Aeon::Fx::ObjectPool>(
            Aeon::Fx::ObjectPool::FromPrefab(_config->ViewConfig().CreatureTapFx()));
    // For every other animal, and once the tutorial is completed, the start-up ends here; its taps
    // pay all the same.
    if (_tutorial->IsCompleted.Value() || !_tutorialHand || !_civilization ||
        _civilization->CivilizationType() != Civilizations::CroMagnons)
        co_return;
    _lifetimeDisposables.Add(
        _tutorial->StageCompleted.Subscribe([this](const int& stage) { OnStageCompleted(stage); }));
}

void Creature::OnStageCompleted(int stage) {
    // Completing any stage but 9 hides the hand, so the end of stage 10 hides it too.
    if (stage != StageBeforeCreature) {
        ShowHand(false);
        return;
    }
    // Dropping the earlier subscription first keeps a single listener on the counter, so a
    // repeated report of stage 9 cannot trigger the completion event twice for one tap.
    _counterSubscription.Dispose();
    _counterSubscription = _tutorialTapCounter.Subscribe([this](const int& taps) {
        // Tap raises the counter by one at a time, so it cannot jump over 5. Taps 1 to 4 return
        // here, the fifth completes the stage, and later ones return again.
        if (taps != TapsToCompleteCreatureStage) return;
        Orvane::Common::Misc::EventManager::TriggerEvent("TutorialStage10Completed");
        if (_tutorialHand) _tutorialHand->Reset();
        ShowHand(false);
    });
    _tutorial->BeginStage.Execute(TutorialStageInitData{CreatureStage, false, &GameObject()});
    ShowHand(true);
    if (_tutorialHand) _tutorialHand->PlayTap();
}

void Creature::ShowHand(bool shown) {
    if (_tutorialHand) _tutorialHand->GameObject().SetActive(shown);
}

std::optional<double> Creature::TapIncome() const {
    // The tutorial has no part in the sum, but Tap reads it unchecked once an amount is returned,
    // so it is required here.
    if (!_uiMain || !_config || !_civilization || !_bonusX2 || !_tutorial) return std::nullopt;
    const float denominator = _config->CoreConfig().CreatureIncomeDenominator;
    // With a base income of 100, a denominator of 5 and a multiplier of 3, a tap pays 100 / 5 * 3
    // = 60, or 120 while the booster is active. The sum is made in float and widened afterwards.
    const float income =
        (_civilization->BaseIncomePerEnter.Value() / denominator) * _civilization->BuildingsMultiplier.Value();
    double paid = static_cast<double>(income);
    if (_bonusX2->IsActive.Value()) paid *= 2;
    return paid;
}

void Creature::Tap() {
    const std::optional<double> income = TapIncome();
    // An amount also proves that _uiMain and _tutorial are set, which SpawnPearl and the stage
    // test below rely on.
    if (!income) return;
    SpawnPearl(static_cast<float>(*income));
    PlayTapFx();
    if (auto* skeleton = GetComponent<Aeon::Skeletal::SkeletonAnimation>();
        skeleton && skeleton->HasSkeleton() && skeleton->Skeleton().Data().FindAnimation("tap")) {
        // The tap plays once and the looping idle is queued behind it on the same track, so the
        // animal does not stay in the last pose of the tap.
        skeleton->AnimationState().SetAnimation(0, "tap", false);
        skeleton->AnimationState().AddAnimation(0, "idle", true);
    }
    // Resolved at the moment of the tap and not read from _userData, which may still be null when
    // TapIncome already gives an amount.
    if (auto userData = App::Managers.Resolve<CUserData>()) userData->AddResources.Execute(*income);
    if (auto vibration =
            Orvane::Common::Modules::Modules::All.Resolve<Orvane::Common::Modules::Vibrations::CVibrationsManager>())
        vibration->PlayVibration.Execute(CreatureTapVibration);
    // Taps in other stages pay but are not counted. The fifth counted one sets off the listener
    // made in OnStageCompleted.
    if (!_tutorial->IsCompleted.Value() && _tutorial->CurrentStageNumber.Value() == CreatureStage)
        _tutorialTapCounter.SetValue(_tutorialTapCounter.Value() + 1);
    if (_userData && _userData->Level.Value() == 1) Analytics::GamepulseHelper::Track::Player1LevelTapAnimal();
}

void Creature::SpawnPearl(float amount) {
    const Aeon::Transform* top = &GetTransform();
    // An animal with 3 ancestors ends at the third, the root; one with 25 ends at the twentieth.
    for (int step = 0; step < MaxStepsUp && top->Parent(); ++step)
        top = top->Parent();
    // Without a pearl object the animal's own position marks the spot.
    const Aeon::Transform& marker = _pearlObject ? _pearlObject->GetTransform() : GetTransform();
    _uiMain->SpawnPearl.Execute(UI::PearlSpawn{top->TransformPoint(marker.Position()), amount});
}

void Creature::PlayTapFx() {
    if (!_tapFxPool) return;
    Aeon::SceneObject* effect = _tapFxPool->Get(GameObject());
    if (!effect) return;
    // A pooled object may come back from an earlier use, so its scale is set anew and its
    // particles are stopped before they play again.
    effect->GetTransform().SetLocalScale({1, 1, 1});
    // Used for an effect that has no emitter to ask.
    float duration = 1;
    if (auto* emitter = effect->GetComponent<Aeon::Fx::ParticleEmitter>()) {
        emitter->Stop(true);
        emitter->Play();
        duration = emitter->Duration();
    }
    const Aeon::Scheduler::Id timer =
        Aeon::Scheduler::Main().AddTimer(duration, true, [this, effect] { ReleaseEffect(effect); });
    // Quick taps overlap, each with its own effect and timer. The record lets OnDisable and
    // OnDestroy cancel a timer whose callback points at this animal.
    _effects.push_back({effect, timer});
}

void Creature::ReleaseEffect(Aeon::SceneObject* effect) {
    auto it =
        std::find_if(_effects.begin(), _effects.end(), [effect](const PlayingEffect& e) { return e.object == effect; });
    // An effect no longer on the list has already been dealt with, so it is not released a second
    // time.
    if (it == _effects.end()) return;
    _effects.erase(it);
    if (_tapFxPool) _tapFxPool->Release(*effect);
}

void Creature::ReleaseEffects() {
    Aeon::Scheduler& scheduler = Aeon::Scheduler::Main();
    // An animal on its way out takes its effects with it; only a live one hands them back.
    const bool alive = !GameObject().IsPendingDestroy();
    for (const PlayingEffect& e : _effects) {
        // A timer left running could find the same object lent out again by the pool and cut its
        // new effect short, since ReleaseEffect searches by address.
        scheduler.CancelTimer(e.timer);
        if (_tapFxPool && alive) _tapFxPool->Release(*e.object);
    }
    _effects.clear();
}

} // namespace Tessel::Aeonfold::Components
