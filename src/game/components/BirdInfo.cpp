/*
 * Runs the bird's offer from take-off to its end, driven by signals of the bird manager. A raised
 * Suggesting flag starts a flight, which Update moves along a path until its time is up or a tap
 * hides the bird and opens the confirmation window. Activate then plays the burst and the bonus
 * effect as separate tasks, while SuggestingFinished clears the offer. One bird object and its
 * effects are reused throughout, so each new flight or burst first cancels what the last one left
 * running and resets the look.
 */
#include "game/components/BirdInfo.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/fx/ParticleEmitter.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/tween/Tweens.h"
#include "framework/modules/ui/UIManagerX.h"
#include "game/app/App.h"
#include "game/components/SkyFlight.h"
#include "game/ui/CUIConfirmBonus.h"

namespace Tessel::Aeonfold::Components {

using Orvane::Common::Modules::UI::UIManagerX;

namespace {
constexpr float DeathFxSeconds = 5;
constexpr float BonusFxExtraSeconds = 5;

// Old particles are cleared before playing, because the same effect object is shown again for
// later bursts.
void PlayEffect(Aeon::SceneObject* fx) {
    if (!fx) return;
    fx->SetActive(true);
    for (auto* emitter : fx->GetComponentsInChildren<Aeon::Fx::ParticleEmitter>()) {
        emitter->Clear();
        emitter->Play();
    }
}

Aeon::Skeletal::SkeletonAnimation* SkeletonOf(Aeon::SceneObject* object) {
    return object ? object->GetComponent<Aeon::Skeletal::SkeletonAnimation>() : nullptr;
}
} // namespace

void BirdInfo::Fields(Aeon::FieldBinder& f) {
    f("_birdOnDeathScale", _birdOnDeathScale);
    f("_birdOnDeathScaleTime", _birdOnDeathScaleTime);
    f("_birdOnDeathHideImageTime", _birdOnDeathHideImageTime);
    f("_birdOnDeathTime", _birdOnDeathTime);
}

void BirdInfo::OnEnable() {
    // The start-up task sits among the disposables with the subscriptions it makes, so disabling
    // drops both and the next enable subscribes afresh.
    _lifetimeDisposables.Add(StartUp());
}

void BirdInfo::OnDisable() {
    _lifetimeDisposables.Clear();
    // The bird and its paths stay for the next enable; a flight in the air is taken down.
    DeactivateBird();
    EndEffects();
}

void BirdInfo::EndEffects() {
    // The effects' waits belong to this object: left running they would outlive it (and, with the scene gone, hold
    // their frames for ever), or come back to a bird that is switched off. They end here, the look put back.
    const bool dying = !_death.IsDone();
    // Whether a burst was running is read before this cancel, so the look is put back only when
    // one was cut short.
    _death.Cancel();
    _bonusFx.Cancel();
    _deathFxHide.Cancel();
    if (_activeBonusFx) _activeBonusFx->SetActive(false);
    if (_deathFx) _deathFx->SetActive(false);
    if (dying) RestoreBirdLook();
}

// The sign of the x scale is the bird's facing and survives the reset: with a base width of 1, a
// bird at -1.6 returns to -1. The tween is killed before the scale is written, or it would go on
// changing it.
void BirdInfo::RestoreBirdLook() {
    if (!_birdObject || !_birdTransform) return;
    const float sign = _birdTransform->LocalScale().x < 0 ? -1.0f : 1.0f;
    if (_birdViewObject) _birdViewObject->SetActive(true);
    Aeon::Tween::Tweens::Kill(_birdTransform);
    _birdTransform->SetLocalScale({sign * _baseScale.x, _baseScale.y, _baseScale.z});
    if (auto* skeleton = SkeletonOf(_birdViewObject)) skeleton->Skeleton().SetSkin("default");
    _birdObject->SetActive(false);
    if (_birdAnimator) _birdAnimator->SetBool("died", false);
}

Aeon::Async::Task BirdInfo::StartUp() {
    // The bird and paths are built on the first pass only. The flag is set after the last of them,
    // with no wait in between, so a start-up dropped while waiting for the manager builds them
    // next time.
    if (!_pathsBuilt) {
        _birdManager = co_await App::Managers.ResolveAsync<CBird>();
        if (!_birdObject) CreateBird();
        _flightPaths.clear();
        BuildFlightPaths(GameObject(), _birdManager->FlightPaths.path, _flightPaths, "BirdInfo");
        _pathsBuilt = true;
    }
    _birdManager = co_await App::Managers.ResolveAsync<CBird>();
    _bonuses = co_await App::Managers.ResolveAsync<CBonuses>();
    _config = co_await App::Managers.ResolveAsync<Managers::CConfig>();
    _soundManager = co_await App::Managers.ResolveAsync<CSound>();
    if (!_birdManager) {
        Aeon::Log::Error("\t_birdManager == null!");
        co_return;
    }
    _lifetimeDisposables.Add(_birdManager->Suggesting.Subscribe([this](const bool& suggesting) {
        if (suggesting) ReleaseBird();
    }));
    _lifetimeDisposables.Add(_birdManager->Activate.Subscribe([this] { ActivateBirdBonus(); }));
    _lifetimeDisposables.Add(_birdManager->SuggestingFinished.Subscribe([this] { BirdFinishedFlight(); }));
    if (_birdButton) _lifetimeDisposables.Add(_birdButton->OnClick().Subscribe([this] { OnClickBird(); }));
}

// The parts are found by child position in the template: 1 is the button, 2 the view, 3 the
// animator. Reordering the template's children breaks this. A missing part is logged, and the code
// that uses it checks for null.
void BirdInfo::CreateBird() {
    _birdObject = BuildHidden(GameObject(), _birdManager->BirdTemplate.path, "BirdInfo");
    if (!_birdObject) return;
    _birdTransform = &_birdObject->GetTransform();
    _baseScale = _birdTransform->LocalScale();
    // The stored width is kept positive, so that facing is decided by the sign alone.
    _baseScale.x = std::fabs(_baseScale.x);
    if (_birdObject->ChildCount() > 1) _birdButton = _birdObject->Child(1)->GetComponent<Aeon::Button>();
    if (_birdObject->ChildCount() > 2) _birdViewObject = _birdObject->Child(2);
    if (_birdObject->ChildCount() > 3)
        _birdAnimator = _birdObject->Child(3)->GetComponent<Aeon::Fx::AnimatorParameters>();
    if (!_birdButton) Aeon::Log::Error("\t_birdButton == null!");
    if (!_birdViewObject) Aeon::Log::Error("\t_birdViewObject == null!");
    if (!_birdAnimator) Aeon::Log::Error("\t_birdAnimator == null!");
    // The effects are made once and shown again for every burst.
    if (!_birdManager->BirdDeathFxTemplate.Empty())
        _deathFx = BuildHidden(GameObject(), _birdManager->BirdDeathFxTemplate.path, "BirdInfo");
    if (!_birdManager->ActiveBonusTemplate.Empty() && GameObject().Parent()) {
        _activeBonusFx = BuildHidden(*GameObject().Parent(), _birdManager->ActiveBonusTemplate.path, "BirdInfo");
        if (_activeBonusFx) {
            _activeBonusFx->SetAsFirstSibling();
            _activeBonusFx->GetTransform().SetLocalPosition({0, 0, _activeBonusFx->GetTransform().LocalPosition().z});
        }
    }
}

void BirdInfo::ReleaseBird() {
    Aeon::Log::Info("Release bird.");
    if (!_birdObject || _flightPaths.empty()) {
        // Without a bird to fly the offer cannot stand: it ends now, so the queue turns on.
        Aeon::Log::Warning("BirdInfo: no bird or no flight path; the bird offer ends at once");
        BirdFinishedFlight();
        return;
    }
    // A burst still under way is cut short: the new bird flies whole and alive.
    _death.Cancel();
    Aeon::Tween::Tweens::Kill(_birdTransform);
    _birdTransform->SetLocalScale(_baseScale);
    if (_birdAnimator) _birdAnimator->SetBool("died", false);
    if (_birdViewObject) _birdViewObject->SetActive(true);
    _birdObject->SetActive(true);
    _path = PickFlightPath(_flightPaths);
    _flightStart = Aeon::Time::TimeSinceStart();
    _flying = true;
    // Starting from zero keeps Update from comparing the first position with the x left over from
    // the previous flight.
    _framesFlown = 0;
    const Aeon::Vec3 start = _path->PointAt(0);
    _birdTransform->SetPosition(start);
    // The bird first faces towards this object: starting at x -8 with the object at 0, it faces
    // right.
    FaceRight(start.x < GameObject().GetTransform().Position().x);
    if (auto* skeleton = SkeletonOf(_birdViewObject)) {
        skeleton->Skeleton().SetSkin("default");
        skeleton->AnimationState().SetAnimation(0, "fly", true);
    }
    const float interval = _config ? _config->CoreConfig().SoundConfig.BirdQuackInterval : 0;
    // A value of -1 means no quacks, since Update acts only on a positive time.
    _nextQuack = interval > 0 ? _flightStart + interval : -1;
}

void BirdInfo::FaceRight(bool right) {
    if (!_birdTransform) return;
    Aeon::Vec3 s = _birdTransform->LocalScale();
    const float magnitude = std::fabs(s.x);
    s.x = right ? magnitude : -magnitude;
    _birdTransform->SetLocalScale(s);
}

void BirdInfo::Update() {
    if (!_flying) return;
    const double now = Aeon::Time::TimeSinceStart();
    const float duration = _birdManager ? _birdManager->FlightDuration : 15.0f;
    // Progress runs from 0 to 1: 7.5 seconds into a 15 second flight gives 0.5. A duration of zero
    // or less gives 2, which ends the flight on its first update.
    const double t = duration > 0 ? (now - _flightStart) / duration : 2.0;
    if (t > 1) {
        BirdFinishedFlight();
        return;
    }
    PlaceOnPath(now);
    // From the second frame on, the bird looks the way it flies.
    const float x = _birdTransform->Position().x;
    if (_framesFlown >= 1 && x != _lastX) FaceRight(x > _lastX);
    _lastX = x;
    ++_framesFlown;
    if (_nextQuack > 0 && now >= _nextQuack) {
        if (_soundManager) _soundManager->PlaySoundOnce.Execute(Sounds::BirdQuack);
        // The next time is counted from the due time, not from now, so late frames do not shift
        // the rhythm: with an interval of 4, a quack due at 14 and played at 14.3 is followed by
        // one at 18. _config is there, because a positive _nextQuack was computed from it.
        _nextQuack += _config->CoreConfig().SoundConfig.BirdQuackInterval;
    }
}

void BirdInfo::PlaceOnPath(double now) {
    const float duration = _birdManager ? _birdManager->FlightDuration : 15.0f;
    const float t = duration > 0 ? static_cast<float>((now - _flightStart) / duration) : 1.0f;
    _birdTransform->SetPosition(_path->PointAt(t));
}

void BirdInfo::OnClickBird() {
    if (!_flying) return;
    auto window = UIManagerX::Windows.Resolve<UI::CUIConfirmBonus>();
    if (!window) {
        // Nobody can answer: the offer ends rather than waiting for ever.
        Aeon::Log::Warning("BirdInfo: the confirmation window is not there; the bird offer ends");
        if (_birdManager) _birdManager->SuggestingFinished.Execute();
        return;
    }
    window->Open.Execute(1);
    // Only the bird goes; Suggesting stays set, and the offer moves on when the manager fires
    // Activate or SuggestingFinished.
    DeactivateBird();
}

void BirdInfo::ActivateBirdBonus() {
    // This stops the flight and hides the bird where it was, and the death sequence shows it again
    // in that place.
    DeactivateBird();
    _death.Cancel();
    _death = DeathSequence();
    const float duration = _config ? _config->CoreConfig().BirdBonusDuration : 5.0f;
    _bonusFx.Cancel();
    _bonusFx = BonusEffect(duration + BonusFxExtraSeconds);
}

Aeon::Async::Task BirdInfo::DeathSequence() {
    if (!_birdObject) co_return;
    _birdObject->SetActive(true);
    if (_birdAnimator) _birdAnimator->SetBool("died", true);
    if (auto* skeleton = SkeletonOf(_birdViewObject)) skeleton->Skeleton().SetSkin("died");
    if (_deathFx) {
        _deathFx->GetTransform().SetPosition(_birdTransform->Position());
        PlayEffect(_deathFx);
        // The effect outlasts the burst, so its hiding is a task of its own. An earlier one is
        // cancelled first, or it would switch off the new effect too soon.
        _deathFxHide.Cancel();
        _deathFxHide = HideLater(_deathFx, DeathFxSeconds);
    }
    const float sign = _birdTransform->LocalScale().x < 0 ? -1.0f : 1.0f;
    Aeon::Tween::Tweens::Kill(_birdTransform);
    // The tween is registered under the transform, which is what the Kill calls elsewhere pass.
    // With the defaults it would last 2 seconds, but RestoreBirdLook kills it after 1.5.
    Aeon::Tween::Tweens::Scale(
        *_birdObject, {sign * _baseScale.x * _birdOnDeathScale, _baseScale.y * _birdOnDeathScale, _baseScale.z},
        _birdOnDeathScaleTime)
        .SetUpdate(false)
        .SetTarget(_birdTransform)
        .SetLink(*_birdObject);
    co_await Aeon::Async::Seconds(_birdOnDeathHideImageTime);
    if (_birdViewObject) _birdViewObject->SetActive(false);
    // Waits out the rest of the total time: hiding at 1.5 of 2 seconds leaves 0.5, and the equal
    // defaults leave 0.
    co_await Aeon::Async::Seconds(std::fabs(_birdOnDeathTime - _birdOnDeathHideImageTime));
    RestoreBirdLook();
}

Aeon::Async::Task BirdInfo::BonusEffect(float seconds) {
    if (!_activeBonusFx) co_return;
    PlayEffect(_activeBonusFx);
    co_await Aeon::Async::Seconds(seconds);
    _activeBonusFx->SetActive(false);
}

Aeon::Async::Task BirdInfo::HideLater(Aeon::SceneObject* object, float seconds) {
    co_await Aeon::Async::Seconds(seconds);
    object->SetActive(false);
}

void BirdInfo::BirdFinishedFlight() {
    Aeon::Log::Info("Bird finished flight.");
    DeactivateBird();
    // The bonus is cleared before the flag drops. This class's own subscriber ignores false, so
    // the change does not come back here.
    if (_bonuses) _bonuses->SuggestingBonus.SetValue(Bonuses::None);
    if (_birdManager) _birdManager->Suggesting.SetValue(false);
}

void BirdInfo::DeactivateBird() {
    // A hidden bird is not in flight, so repeated calls do nothing.
    if (!_birdObject || !_birdObject->ActiveSelf()) return;
    _flying = false;
    _birdObject->SetActive(false);
    _nextQuack = -1;
}

} // namespace Tessel::Aeonfold::Components
