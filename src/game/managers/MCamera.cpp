/*
 * Moves the camera by easing its position towards _targetPos in every Update; drags, the glide
 * after a flick and the pull onto a civilization steer it by writing that target. A drag starts
 * two delayed readings of the finger's height, and its end turns their difference into the glide's
 * speed. A flight to a civilization works differently: a tween moves the object itself while
 * _focusOnCiv keeps Update out of the way, and a timer hands control back.
 */
#include "game/managers/MCamera.h"

#include <cmath>
#include <deque>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Scheduler.h"
#include "engine/core/SmoothDamp.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/rx/Operators.h"
#include "engine/rx/TimeStreams.h"
#include "engine/tween/Tweens.h"
#include "framework/extensions/ContractExtension.h"
#include "framework/modules/ui/UIManagerX.h"
#include "game/app/App.h"

namespace Tessel::Aeonfold::Managers {

using Aeon::Vec2;
using Aeon::Vec3;
using Orvane::Common::Extensions::ContractExtension;
using Orvane::Common::Modules::UI::UIManagerX;

void MCamera::Fields(Aeon::FieldBinder& f) {
    f("_camera", _camera);
    f("_civHeight", _civHeight);
    f("_smoothTime", _smoothTime);
    f("_inertialMovementTime", _inertialMovementTime);
    f("_inertialVelocityDivider", _inertialVelocityDivider);
    f("_maxInertialVelocity", _maxInertialVelocity);
    f("_velocityDefiningTime1", _velocityDefiningTime1);
    f("_velocityDefiningTime2", _velocityDefiningTime2);
    f("_minVelocityToPull", _minVelocityToPull);
    f("_minDistanceToPull", _minDistanceToPull);
    f("_focusOnCivTime", _focusOnCivTime);
}

void MCamera::Awake() {
    if (!_camera) _camera = GetComponent<Aeon::Camera>();
    // OnDragEnd divides by this value; 1 leaves the finger's travel unscaled.
    if (_inertialVelocityDivider == 0) _inertialVelocityDivider = 1;
}

Vec3 MCamera::Position() const {
    return GetTransform().Position();
}
void MCamera::SetPosition(Vec3 p) {
    GetTransform().SetPosition(p);
}

void MCamera::OnEnable() {
    _contract = ContractExtension::Get<CCamera>(this, "");
    _contract->Camera = _camera;
    _lifetimeDisposables.Add(_contract->BeginDrag.Subscribe([this](const Vec2& p) { OnDragBegin(p); }));
    _lifetimeDisposables.Add(_contract->OnDrag.Subscribe([this](const Vec2& p) { OnDrag(p); }));
    _lifetimeDisposables.Add(_contract->EndDrag.Subscribe([this](const Vec2& p) { OnDragEnd(p); }));
    _lifetimeDisposables.Add(
        _contract->ScrollToClosestForUnlockCiv.Subscribe([this](const int& civ) { ScrollToClosestCiv(civ); }));
    if (!_registered) {
        _registered = true;
        App::Managers.Register(_contract); // kept for the whole run
    }
    _lifetimeDisposables.Add(SetUp());
}

void MCamera::OnDisable() {
    _lifetimeDisposables.Clear();
    StopGlide();
    StopSamplers();
    _flightEnd.Dispose();
}

Aeon::Async::Task MCamera::SetUp() {
    _cuiMain = co_await UIManagerX::Windows.ResolveAsync<UI::CUIMain>();
    _config = co_await App::Managers.ResolveAsync<CConfig>();
    _bonuses = co_await App::Managers.ResolveAsync<CBonuses>();
    _userData = co_await App::Managers.ResolveAsync<CUserData>();
    auto tutorial = co_await App::Managers.ResolveAsync<CTutorial>();

    _tutorialCompleted = tutorial->IsCompleted.Value();
    if (!_tutorialCompleted) {
        // Scrolling opens when the tutorial ends, from wherever the camera stands then.
        _lifetimeDisposables.Add(
            Aeon::Rx::FirstTrueStream(tutorial->IsCompleted.AsObservable()).Subscribe([this](const bool&) {
                _tutorialCompleted = true;
                _targetPos = Position();
            }));
    }
    const Vec3 p = Position();
    // Civilizations count from 1 and the first is centred at y = 0: with a height of 10.08, the
    // third is at 20.16.
    SetPosition({p.x, _civHeight * static_cast<float>(_userData->LastOpenedCiv.Value() - 1), p.z});
    _targetPos = Position();
    // A disabling during a flight drops the timer that clears this flag; left set, it would keep
    // Update idle.
    _focusOnCiv = false;
    // Subscribed last, because a ruler or bird already running is delivered at once and starts a
    // flight, whose _focusOnCiv must not be cleared again above.
    _lifetimeDisposables.Add(_bonuses->ActiveBonus.Subscribe([this](const Bonuses& bonus) {
        if (bonus == Bonuses::Ruler || bonus == Bonuses::Bird) ScrollToClosestCiv(-1);
    }));
}

void MCamera::Update() {
    if (!_tutorialCompleted || _focusOnCiv) return;
    Vec3 p = Aeon::SmoothDamp(Position(), _targetPos, _velocity, _smoothTime, Aeon::Time::DeltaTime());
    SetPosition(p);
    if (Aeon::Input::TouchCount() > 0 && Aeon::Input::GetTouch(0).phase == Aeon::TouchPhase::Began) {
        // The finger holds the world still: a glide it stops is over, so the pull must not wait for its speed.
        StopGlide();
        _scrollVelocity = 0;
    }
    PullToCiv();
    p = Position();
    // The limits correct the target along with the position; otherwise the next SmoothDamp would
    // head out of range again.
    if (p.y <= 0) {
        StopGlide();
        SetPosition({p.x, 0, p.z});
        _targetPos.y = 0;
    }
    if (_config && _config->CoreConfigRx.Value()) {
        const float top = _config->CoreConfig().CamClampMaxY;
        p = Position();
        if (p.y >= top) {
            StopGlide();
            SetPosition({p.x, top, p.z});
            _targetPos = {p.x, top, p.z};
        }
    }
}

void MCamera::ShowInputBlocker(bool shown) {
    if (_cuiMain && _cuiMain->BlockInputObject) _cuiMain->BlockInputObject->SetActive(shown);
}

void MCamera::OnDragBegin(Vec2 touchPos) {
    ShowInputBlocker(true);
    _activeDrag = true;
    _lastTouchPos = touchPos;
    StopGlide();
    StopSamplers();
    _prevDragY = touchPos.y;
    // Drops whatever way was left to the old target, so the drag starts from where the camera
    // stands.
    _targetPos = Position();
    // Both readings start at the touch point, so a drag that ends before one has landed leaves
    // them equal, which OnDragEnd looks for.
    _prevY1 = _prevY2 = touchPos.y;
    _yObservingDisposables.Add(StartSampler(_velocityDefiningTime1, &_prevY1));
    _yObservingDisposables.Add(StartSampler(_velocityDefiningTime2, &_prevY2));
}

// Each frame takes the current height and sets a timer to deliver it, so `out` trails the finger
// by the lag. `out` must outlive the returned handle.
Aeon::Rx::Disposable MCamera::StartSampler(int lagMilliseconds, float* out) {
    Aeon::Scheduler& scheduler = Aeon::Scheduler::Main();
    // Readings come due in the order they were taken, so the oldest pending one is always the next to land.
    auto pending = std::make_shared<std::deque<Aeon::Scheduler::Id>>();
    const double lag = lagMilliseconds / 1000.0;
    const auto every = scheduler.AddEveryUpdate([this, pending, lag, out] {
        const float y = _lastTouchPos.y;
        pending->push_back(Aeon::Scheduler::Main().AddTimer(lag, true, [pending, out, y] {
            if (!pending->empty()) pending->pop_front();
            *out = y;
        }));
    });
    // Pending timers are cancelled too, or a reading from this drag could land in the next one.
    return Aeon::Rx::Disposable([pending, every] {
        Aeon::Scheduler& s = Aeon::Scheduler::Main();
        s.RemoveEveryUpdate(every);
        for (auto id : *pending)
            s.CancelTimer(id);
        pending->clear();
    });
}

void MCamera::OnDrag(Vec2 touchPos) {
    // Each event adds only the step since the last one: on a screen 1920 high, 960 up lowers the
    // target by 5.04, half a civilization.
    _lastTouchPos = touchPos;
    // A drag over the whole screen height moves one civilization, against the finger: the world follows it.
    _targetPos.y -= _civHeight * (touchPos.y - _prevDragY) / static_cast<float>(Aeon::Screen::Height);
    _prevDragY = touchPos.y;
}

void MCamera::OnDragEnd(Vec2 touchPos) {
    ShowInputBlocker(false);
    _activeDrag = false;
    _lastTouchPos = touchPos;
    StopGlide();
    StopSamplers();
    // Equal readings mean a finger at rest or a drag too short for them; the release point then
    // decides, giving 0 for a finger that has not moved.
    if (_prevY1 == _prevY2) _prevY2 = touchPos.y;
    // The older reading minus the newer makes the glide run against the finger, as the drag does:
    // from 300 to 490 gives -190 / 380 = -0.5, cut to -0.4.
    float v = (_prevY1 - _prevY2) / static_cast<float>(_inertialVelocityDivider);
    if (std::fabs(v) > _maxInertialVelocity) v = std::copysign(_maxInertialVelocity, v);
    StartGlide(v);
}

void MCamera::StartGlide(float velocity) {
    // The glide's speed counts from its first frame on, before its first step: the pull in this frame's update
    // must see a fast glide, not the speed the last one ended with.
    _scrollVelocity = velocity;
    const double start = Aeon::Time::TimeSinceStart();
    _inertialMovementDisposables.Add(Aeon::Rx::EveryUpdate().Subscribe([this, velocity, start](const Aeon::Rx::Unit&) {
        const float elapsed = static_cast<float>(Aeon::Time::TimeSinceStart() - start);
        const float fraction = _inertialMovementTime > 0 ? std::min(elapsed / _inertialMovementTime, 1.0f) : 1.0f;
        // The speed fades linearly and is the target's step per frame: a start of 0.4 is down to
        // 0.2 after 0.75 of 1.5 seconds.
        _scrollVelocity = velocity * (1 - fraction);
        if (_scrollVelocity == 0 || elapsed >= _inertialMovementTime) {
            StopGlide();
            return;
        }
        _targetPos.y += _scrollVelocity;
    }));
}

void MCamera::PullToCiv() {
    if (_activeDrag || std::fabs(_scrollVelocity) > _minVelocityToPull) return;
    const float y = Position().y;
    // Picks the nearest centre: y = 11 gives trunc(16.04 / 10.08) = 1, so c = 10.08 and d = -0.92.
    // Being within 1, it is pulled, with the target set to 10.94, one small step ahead. From y =
    // 13 the distance is 2.92 and the camera stays.
    const float c = _civHeight * std::trunc((y + _civHeight / 2) / _civHeight);
    const float d = c - y;
    if (std::fabs(d) > _minDistanceToPull || y == c || _targetPos.y == c) return;
    StopGlide();
    _targetPos.y = std::fabs(y - c) <= _minVelocityToPull ? c : y + std::copysign(_minVelocityToPull, d);
}

void MCamera::ScrollToClosestCiv(int civOrder) {
    int order = civOrder;
    if (order < 1) {
        if (!_userData) {
            Aeon::Log::Warning("MCamera: no flight to the newest civilization before the progress is known");
            return;
        }
        order = _userData->LastOpenedCiv.Value();
    }
    _focusOnCiv = true;
    StopGlide();
    StopSamplers();
    Aeon::SceneObject& self = GameObject();
    // A flight still under way would move the same object against the new one.
    Aeon::Tween::Tweens::Kill(&self);
    Aeon::Tween::Tweens::MoveY(self, _civHeight * static_cast<float>(order - 1), _focusOnCivTime);
    // The previous flight's timer would otherwise give control back in the middle of this one.
    _flightEnd.Dispose();
    _flightEnd = Aeon::Rx::Timer(_focusOnCivTime + 0.5).Subscribe([this](const Aeon::Rx::Unit&) {
        // Drags during the flight changed only the target; taking the position reached keeps
        // Update from carrying the camera off to it.
        _targetPos = Position();
        _focusOnCiv = false;
    });
}

} // namespace Tessel::Aeonfold::Managers
