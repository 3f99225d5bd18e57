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

namespace {
// Two points closer than this are the same point (squared distance, as the engine's vector equality has it).
constexpr float SamePointSquared = 1e-10f;

bool SamePoint(Aeon::Vec3 a, Aeon::Vec3 b) {
    const Aeon::Vec3 d = a - b;
    return d.x * d.x + d.y * d.y + d.z * d.z < SamePointSquared;
}

Aeon::Color Blend(Aeon::Color a, Aeon::Color b, float t) {
    return {Aeon::Lerp(a.r, b.r, t), Aeon::Lerp(a.g, b.g, t), Aeon::Lerp(a.b, b.b, t), Aeon::Lerp(a.a, b.a, t)};
}
} // namespace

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

    _stormSlow = _config->CoreConfig().StormSlow;
    _originalColor = {1, 1, 1, 1};
    _transparentColor = {1, 1, 1, 0};
    // A human is invisible until it is released.
    SetTint(_transparentColor);
    _lifetimeDisposables.Add(IsMoving.Subscribe([this](const bool& moving) {
        if (moving) OnReleased();
    }));
    _lifetimeDisposables.Add(_storm->IsActive.Subscribe([this](const bool& active) { _slowedByStorm = active; }));
}

void HumanMovement::OnDisable() {
    LeaveRoad();
    if (_moveDisposable) Aeon::Scheduler::Main().RemoveEveryUpdate(_moveDisposable);
    _moveDisposable = 0;
    if (_boostDisposable) Aeon::Scheduler::Main().CancelTimer(_boostDisposable);
    _boostDisposable = 0;
    _boostedByTap = false;
    _entering = false;
    _lifetimeDisposables.Clear();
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
    _roadSpacing = core.CooldownForDequeue * core.BaseMoveSpeed;

    _moveSpeed.SetValue(core.BaseMoveSpeed);
    _targetSpeed = core.BaseMoveSpeed;
    // The flag that changed last decides.
    if (_ruler) _lifetimeDisposables.Add(_ruler->IsActive.Subscribe([this](const bool& v) { _doMove = !v; }));
    if (_bird) _lifetimeDisposables.Add(_bird->IsActive.Subscribe([this](const bool& v) { _doMove = !v; }));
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
            _moveSpeed.SetValue(speed);
            _targetSpeed = speed;
        }));
    }
    _path = std::move(path);
    _toParent = {};
    if (const Aeon::Transform* parent = GetTransform().Parent()) {
        const Aeon::Vec3 origin = parent->InverseTransformPoint({0, 0, 0});
        _toParent = {origin, parent->InverseTransformPoint({1, 0, 0}) - origin,
                     parent->InverseTransformPoint({0, 1, 0}) - origin,
                     parent->InverseTransformPoint({0, 0, 1}) - origin};
    }
    _position = GetTransform().Position();
    _lengthFrom.assign(_path.size(), 0.0f);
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
    _waypointIndex = 0;
    RefreshRemaining();
    if (_moveDisposable) Aeon::Scheduler::Main().RemoveEveryUpdate(_moveDisposable);
    _moveDisposable = Aeon::Scheduler::Main().AddEveryUpdate([this] { OnFrame(); });
}

void HumanMovement::OnFrame() {
    // The fade of an arrival goes on whether or not walking is allowed; it started with the arrival's step.
    if (_entering) FadeStep();
    if (_doMove && !_pathPassed) MoveUpdate();
}

void HumanMovement::MoveUpdate() {
    if (_path.empty()) return;
    const Aeon::Vec3 target = _path[static_cast<size_t>(_waypointIndex)];
    float step = _moveSpeed.Value() * Aeon::Time::DeltaTime();
    if (_slowedByStorm) step *= _stormSlow;
    step = std::min(step, RoomAhead());

    const Aeon::Vec3 position = _position;
    const float dx = target.x - position.x;
    const float dy = target.y - position.y;
    const float length = std::sqrt(dx * dx + dy * dy);
    Aeon::Vec3 next{target.x, target.y, 0};
    // The way on to the waypoint is what is left of this segment: no second root for the way left.
    float toTarget = 0;
    if (length > step && length > 0) {
        next = {position.x + dx / length * step, position.y + dy / length * step, 0};
        toTarget = length - step;
    }
    Place(next, toTarget);
    if (!SamePoint(next, target)) return;

    const int last = static_cast<int>(_path.size()) - 1;
    if (_waypointIndex < last) {
        ++_waypointIndex;
        RefreshRemaining();
        // Faces along the next segment: a target to the right mirrors the figure.
        Flip(_path[static_cast<size_t>(_waypointIndex)].x <= next.x);
        return;
    }
    LeaveRoad();
    _humanInfo->FinishedPathMovement.Execute();
    HumanEntering(_config->CoreConfig().FadeDuration);
    _pathPassed = true;
}

void HumanMovement::HumanEntering(float duration) {
    _entering = true;
    _enterTime = 0;
    _enterDuration = duration;
    // The first frame of the fade is the arrival's own.
    FadeStep();
}

void HumanMovement::FadeStep() {
    if (_enterTime < _enterDuration) {
        _enterTime += Aeon::Time::DeltaTime();
        SetTint(Blend(_originalColor, _transparentColor, Aeon::Clamp01(_enterTime / _enterDuration)));
        return;
    }
    _entering = false;
    _humanInfo->EnterInTownHall.Execute(_humanInfo->ResourcesIncome.Value());
    IsMoving.SetValue(false);
}

void HumanMovement::OnReleased() {
    if (_path.empty()) return;
    _waypointIndex = 0;
    PlaceAt(_path.front());
    SetTint(_originalColor);
    _pathPassed = false;
    if (_civilization) {
        _civilization->JoinRoad(this, _remaining);
        _onRoad = true;
    }
    _humanInfo->StartedPathMovement.Execute();
}

void HumanMovement::LeaveRoad() {
    if (_onRoad && _civilization) _civilization->LeaveRoad(this);
    _onRoad = false;
}

float HumanMovement::RoomAhead() const {
    if (!_onRoad || !_civilization) return FLT_MAX;
    // The civilization's humans share one road once their houses' paths have joined: the human ahead is the one
    // with the least way left beyond this one's, an equal way going to the one that set off first. Measured along
    // the way left, humans still on different paths also keep apart, so they meet where the paths join in turn.
    const float mine = _remaining;
    const std::vector<float>& road = _civilization->RoadRemaining();
    // The list holds this human's own way left too, which is neither less than its own nor set off earlier.
    float ahead = -1;
    for (size_t i = 0; i < road.size(); ++i) {
        const float theirs = road[i];
        const bool before = theirs < mine || (theirs == mine && i < _roadSlot);
        ahead = std::max(ahead, before ? theirs : -1.0f);
    }
    if (ahead < 0) return FLT_MAX;
    return std::max(0.0f, mine - ahead - _roadSpacing);
}

void HumanMovement::BoostByTap() {
    if (!_config) return;
    const Configs::CoreConfig& core = _config->CoreConfig();
    _boostedByTap = true;
    Aeon::Scheduler& scheduler = Aeon::Scheduler::Main();
    if (_boostDisposable) scheduler.CancelTimer(_boostDisposable);
    _moveSpeed.SetValue(_targetSpeed * core.BoostSpeedMultiplier);
    // The speed returns before the flag clears, so neither end of a boost changes the travel time.
    _boostDisposable = scheduler.AddTimer(core.BoostDuration, true, [this] {
        _boostDisposable = 0;
        _moveSpeed.SetValue(_targetSpeed);
        _boostedByTap = false;
    });
}

void HumanMovement::CalculateResourcesPerSec() {
    if (!_humanInfo || !(_passTime > 0)) return;
    const float perSecond = _humanInfo->ResourcesIncome.Value() / _passTime;
    if (std::fabs(perSecond - _humanInfo->ResourcesPerSec.Value()) > 0.01f)
        _humanInfo->ResourcesPerSec.SetValue(perSecond);
}

void HumanMovement::RefreshRemaining() {
    const size_t index = static_cast<size_t>(_waypointIndex);
    _remaining = index < _path.size() ? Aeon::Vec3::Distance(_position, _path[index]) + _lengthFrom[index] : 0.0f;
    if (_onRoad && _civilization) _civilization->SetRoadRemaining(_roadSlot, _remaining);
}

float HumanMovement::DistanceToFinish() const {
    if (_path.empty()) return 0;
    // Just released, or not walking yet: such humans are drawn in front of all others.
    if (_waypointIndex == 0) return FLT_MAX;
    return RemainingDistance();
}

void HumanMovement::PlaceAt(Aeon::Vec3 world) {
    const size_t index = static_cast<size_t>(_waypointIndex);
    Place(world, index < _path.size() ? Aeon::Vec3::Distance(world, _path[index]) : 0.0f);
}

void HumanMovement::Place(Aeon::Vec3 world, float toWaypoint) {
    _position = world;
    const size_t index = static_cast<size_t>(_waypointIndex);
    _remaining = index < _path.size() ? toWaypoint + _lengthFrom[index] : 0.0f;
    if (_onRoad && _civilization) _civilization->SetRoadRemaining(_roadSlot, _remaining);
    GetTransform().SetLocalPosition(_toParent.Apply(world));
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
