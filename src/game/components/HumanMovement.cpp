#include "game/components/HumanMovement.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/app/App.h"
#include "game/components/CivilizationInfo.h"
#include "game/components/HouseInfo.h"
#include "game/components/HumanInfo.h"
#include "game/components/HumanSkeleton.h"
#include "game/components/HumanView.h"
#include "game/managers/CBird.h"
#include "game/managers/CConfig.h"
#include "game/managers/CGame.h"
#include "game/managers/CRuler.h"
#include "game/managers/CStorm.h"
#include "game/managers/CUserData.h"

namespace Tessel::Aeonfold::Components {

using Systems::SHumanWalk;

namespace {
Aeon::Color Blend(Aeon::Color a, Aeon::Color b, float t) {
    return {Aeon::Lerp(a.r, b.r, t), Aeon::Lerp(a.g, b.g, t), Aeon::Lerp(a.b, b.b, t), Aeon::Lerp(a.a, b.a, t)};
}
} // namespace

HumanMovement::~HumanMovement() {
    // A human freed without being switched off (its object never ran) must not stay in the walk.
    LeaveWalk();
}

void HumanMovement::OnEnable() {
    _humanInfo = GetComponent<HumanInfo>();
    _lifetimeDisposables.Add(ResolveContracts());
}

Aeon::Async::Task HumanMovement::ResolveContracts() {
    _config = co_await App::Managers.ResolveAsync<Managers::CConfig>();
    _userData = co_await App::Managers.ResolveAsync<CUserData>();
    _ruler = co_await App::Managers.ResolveAsync<CRuler>();
    _bird = co_await App::Managers.ResolveAsync<CBird>();
    _storm = co_await App::Managers.ResolveAsync<CStorm>();
    _game = co_await App::Managers.ResolveAsync<CGame>();

    State().stormSlow = _config->CoreConfig().StormSlow;
    _originalColor = {1, 1, 1, 1};
    _transparentColor = {1, 1, 1, 0};
    // A human is invisible until it is released.
    SetTint(_transparentColor);
    _lifetimeDisposables.Add(IsMoving.Subscribe([this](const bool& moving) {
        if (moving) OnReleased();
    }));
    _lifetimeDisposables.Add(
        _storm->IsActive.Subscribe([this](const bool& active) { State().slowedByStorm = active; }));
}

void HumanMovement::OnDisable() {
    LeaveRoad();
    LeaveWalk();
    if (_boostDisposable) Aeon::Scheduler::Main().CancelTimer(_boostDisposable);
    _boostDisposable = 0;
    _boostedByTap = false;
    _parked.entering = false;
    _lifetimeDisposables.Clear();
}

void HumanMovement::JoinWalk() {
    SHumanWalk& walk = SHumanWalk::Main();
    if (IsWalking()) {
        // Starting over: the step moves behind every other, as a callback subscribed anew would; a place on the
        // road stays taken.
        _parked = walk.Remove(_walkSlot, true);
        _walkSlot = SHumanWalk::None;
    }
    // The path's pointers were set where it was built.
    _parked.movement = this;
    _parked.transform = &GetTransform();
    _walkSlot = walk.Add(_parked, Aeon::Scheduler::Main());
}

void HumanMovement::LeaveWalk() {
    if (!IsWalking()) return;
    _parked = SHumanWalk::Main().Remove(_walkSlot);
    _walkSlot = SHumanWalk::None;
}

void HumanMovement::StartMove() {
    // The contracts this needs may be registered while the enabling waits are still on their way.
    if (!_config) _config = App::Managers.Resolve<Managers::CConfig>();
    if (!_config) {
        Aeon::Log::Error("HumanMovement. CoreConfig is NULL!");
        return;
    }
    if (!_humanInfo) _humanInfo = GetComponent<HumanInfo>();
    HouseInfo* house = _humanInfo ? _humanInfo->HouseInfo.Value() : nullptr;
    CivilizationInfo* civilization = _humanInfo ? _humanInfo->CivilizationInfo.Value() : nullptr;
    std::vector<Aeon::Vec3> path;
    if (house) {
        for (const Aeon::Transform* waypoint : house->Waypoints()) {
            if (waypoint) path.push_back(waypoint->Position());
        }
    }
    if (path.empty()) {
        Aeon::Log::Warning("Waypoints length 0! " + GameObject().Name());
        return;
    }
    if (!_ruler) _ruler = App::Managers.Resolve<CRuler>();
    if (!_bird) _bird = App::Managers.Resolve<CBird>();
    const Configs::CoreConfig& core = _config->CoreConfig();
    _civilization = civilization;
    // The release interval at the base speed: a queue of humans leaving one by one sets off this far apart, and
    // keeping that distance where the houses' paths join keeps a face clear of the pearl carried behind it.
    State().spacing = core.CooldownForDequeue * core.BaseMoveSpeed;

    SetMoveSpeed(core.BaseMoveSpeed);
    _targetSpeed = core.BaseMoveSpeed;
    // The flag that changed last decides.
    if (_ruler) _lifetimeDisposables.Add(_ruler->IsActive.Subscribe([this](const bool& v) { State().doMove = !v; }));
    if (_bird) _lifetimeDisposables.Add(_bird->IsActive.Subscribe([this](const bool& v) { State().doMove = !v; }));
    if (HumanView* view = _humanInfo->View()) {
        _lifetimeDisposables.Add(view->OnHumanTap.Subscribe([this, civilization] {
            if (civilization) civilization->SpeedUpHumans.Execute();
            _humanInfo->UpdateSortingOrder.Execute();
        }));
    }
    if (civilization) {
        _lifetimeDisposables.Add(civilization->SpeedUpHumans.Subscribe([this] { BoostByTap(); }));
        _lifetimeDisposables.Add(civilization->MoveSpeedMultiplier.Subscribe([this](const float& m) {
            const float speed = _config->CoreConfig().BaseMoveSpeed * m;
            SetMoveSpeed(speed);
            _targetSpeed = speed;
        }));
    }
    _path = std::move(path);
    _lengthFrom.assign(_path.size(), 0.0f);
    // The walk reads the path in place; it changes only here, and no step runs before the pointers are current.
    State().path = _path.data();
    State().lengthFrom = _lengthFrom.data();
    State().pathCount = static_cast<int>(_path.size());
    SHumanWalk::ParentMap toParent;
    if (const Aeon::Transform* parent = GetTransform().Parent()) {
        const Aeon::Vec3 origin = parent->InverseTransformPoint({0, 0, 0});
        toParent = {origin, parent->InverseTransformPoint({1, 0, 0}) - origin,
                    parent->InverseTransformPoint({0, 1, 0}) - origin,
                    parent->InverseTransformPoint({0, 0, 1}) - origin};
    }
    State().toParent = toParent;
    State().position = GetTransform().Position();
    for (size_t i = _path.size() - 1; i-- > 0;)
        _lengthFrom[i] = _lengthFrom[i + 1] + Aeon::Vec3::Distance(_path[i], _path[i + 1]);
    _distance = 0;
    for (size_t i = 1; i < _path.size(); ++i)
        _distance += Aeon::Vec3::Distance(_path[i - 1], _path[i]);
    // The travel time always reflects the unboosted speed.
    _lifetimeDisposables.Add(_moveSpeed.Subscribe([this](const float& s) {
        if (_boostedByTap) return;
        _passTime = _distance / s;
        CalculateResourcesPerSec();
    }));
    _lifetimeDisposables.Add(
        _humanInfo->ResourcesIncome.Subscribe([this](const float&) { CalculateResourcesPerSec(); }));
    SHumanWalk::SetWaypoint(State(), 0);
    SHumanWalk::Main().RefreshRemaining(State());
    JoinWalk();
}

void HumanMovement::Arrive() {
    LeaveRoad();
    _humanInfo->FinishedPathMovement.Execute();
    HumanEntering(_config->CoreConfig().FadeDuration);
    State().pathPassed = true;
}

void HumanMovement::HumanEntering(float duration) {
    Walker& state = State();
    state.entering = true;
    state.enterTime = 0;
    state.enterDuration = duration;
    // The first frame of the fade is the arrival's own.
    FadeStep();
}

void HumanMovement::FadeStep() {
    Walker& state = State();
    if (state.enterTime < state.enterDuration) {
        state.enterTime += Aeon::Time::DeltaTime();
        SetTint(Blend(_originalColor, _transparentColor, Aeon::Clamp01(state.enterTime / state.enterDuration)));
        return;
    }
    state.entering = false;
    _humanInfo->EnterInTownHall.Execute(_humanInfo->ResourcesIncome.Value());
    IsMoving.SetValue(false);
}

void HumanMovement::OnReleased() {
    if (_path.empty()) return;
    SHumanWalk::SetWaypoint(State(), 0);
    PlaceAt(_path.front());
    SetTint(_originalColor);
    State().pathPassed = false;
    // Only a walking human takes a place on the road: one that stands still there would hold up the others.
    if (_civilization && IsWalking()) SHumanWalk::Main().JoinRoad(_walkSlot, _civilization);
    _humanInfo->StartedPathMovement.Execute();
}

void HumanMovement::LeaveRoad() {
    if (IsWalking()) SHumanWalk::Main().LeaveRoad(_walkSlot);
}

void HumanMovement::BoostByTap() {
    if (!_config) return;
    const Configs::CoreConfig& core = _config->CoreConfig();
    _boostedByTap = true;
    Aeon::Scheduler& scheduler = Aeon::Scheduler::Main();
    if (_boostDisposable) scheduler.CancelTimer(_boostDisposable);
    SetMoveSpeed(_targetSpeed * core.BoostSpeedMultiplier);
    // The speed returns before the flag clears, so neither end of a boost changes the travel time.
    _boostDisposable = scheduler.AddTimer(core.BoostDuration, true, [this] {
        _boostDisposable = 0;
        SetMoveSpeed(_targetSpeed);
        _boostedByTap = false;
    });
}

void HumanMovement::CalculateResourcesPerSec() {
    if (!_humanInfo || !(_passTime > 0)) return;
    const float perSecond = _humanInfo->ResourcesIncome.Value() / _passTime;
    if (std::fabs(perSecond - _humanInfo->ResourcesPerSec.Value()) > 0.01f)
        _humanInfo->ResourcesPerSec.SetValue(perSecond);
}

void HumanMovement::SetMoveSpeed(float speed) {
    // The step reads the speed beside the rest of the walking state.
    State().speed = speed;
    _moveSpeed.SetValue(speed);
}

float HumanMovement::DistanceToFinish() const {
    if (_path.empty()) return 0;
    // Just released, or not walking yet: such humans are drawn in front of all others.
    if (State().waypointIndex == 0) return FLT_MAX;
    return RemainingDistance();
}

void HumanMovement::PlaceAt(Aeon::Vec3 world) {
    Walker& state = State();
    const float toWaypoint = state.hasTarget ? Aeon::Vec3::Distance(world, state.target) : 0.0f;
    if (!state.transform) state.transform = &GetTransform();
    SHumanWalk::Main().Place(state, world, toWaypoint);
}

void HumanMovement::Flip(bool right) {
    HumanView* view = _humanInfo ? _humanInfo->View() : nullptr;
    if (HumanSkeleton* skeleton = view ? view->SkeletonAnimation() : nullptr) skeleton->SetScaleX(right ? 1.0f : -1.0f);
}

void HumanMovement::SetTint(Aeon::Color color) {
    HumanView* view = _humanInfo ? _humanInfo->View() : nullptr;
    if (HumanSkeleton* skeleton = view ? view->SkeletonAnimation() : nullptr) skeleton->SetColor(color);
}

} // namespace Tessel::Aeonfold::Components
