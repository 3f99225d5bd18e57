#pragma once
#include <memory>
#include <vector>

#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Scheduler.h"
#include "engine/rx/Disposable.h"
#include "engine/rx/ReactiveProperty.h"

namespace Tessel::Aeonfold {
class CUserData;
class CRuler;
class CBird;
class CStorm;
class CGame;
namespace Managers {
class CConfig;
}
} // namespace Tessel::Aeonfold

namespace Tessel::Aeonfold::Components {

class HumanInfo;
class CivilizationInfo;

// Walks a human, trip after trip, along its house's waypoints to the town hall: the per-frame step, the facing,
// the fade and entry at the end, the speed (with the short boost of a tap and the slow-down of a storm), the
// travel time that gives the income per second, and the remaining distance by which humans are drawn in order.
class HumanMovement : public Aeon::Component {
public:
    void OnEnable() override;
    void OnDisable() override;

    // True from the human's release until it has entered the town hall. The civilization sets it when it sends
    // the human out; the humans system queues the human again when it turns false.
    Aeon::Rx::ReactiveProperty<bool> IsMoving{false};

    // Called once, when the human is bought: builds the path and starts stepping.
    void StartMove();
    // The remaining path length; the largest float while the human stands at its first waypoint.
    float DistanceToFinish() const;
    // The remaining path length from where the human stands, first waypoint included.
    float RemainingDistance() const { return _remaining; }
    // The least distance along the road a walking human keeps to the one ahead of it.
    float RoadSpacing() const { return _roadSpacing; }
    // Its place among the civilization's humans on the road, which the civilization keeps current.
    void SetRoadSlot(size_t slot) { _roadSlot = slot; }
    // Faces the figure: ScaleX 1 when `right`, -1 otherwise.
    void Flip(bool right);
    // The fade-out and entry at the end of the path.
    void HumanEntering(float duration);
    // Refreshes the human's income per second from the trip's income and the travel time.
    void CalculateResourcesPerSec();

    // Read-outs of the walk, for the tools and tests that watch it.
    int WaypointIndex() const { return _waypointIndex; }
    float MoveSpeed() const { return _moveSpeed.Value(); }
    float TargetSpeed() const { return _targetSpeed; }
    float PassTime() const { return _passTime; }
    float Distance() const { return _distance; }
    const std::vector<Aeon::Vec3>& Path() const { return _path; }
    bool IsBoostedByTap() const { return _boostedByTap; }
    bool IsSlowedByStorm() const { return _slowedByStorm; }
    bool PathPassed() const { return _pathPassed; }

private:
    Aeon::Async::Task ResolveContracts();
    void OnFrame();
    void MoveUpdate();
    void FadeStep();
    void OnReleased();
    void BoostByTap();
    void SetTint(Aeon::Color color);
    // How far the human may go this frame without closing in on the human ahead of it; no limit with none ahead.
    float RoomAhead() const;
    void LeaveRoad();
    // Places the human at a world position, through the map into its parent's space.
    void PlaceAt(Aeon::Vec3 world);
    // The same, when the way on to the current waypoint is known already.
    void Place(Aeon::Vec3 world, float toWaypoint);
    // Brings the remaining distance up to date after the human moved or turned to its next waypoint.
    void RefreshRemaining();

    HumanInfo* _humanInfo = nullptr;
    CivilizationInfo* _civilization = nullptr;
    bool _onRoad = false;
    size_t _roadSlot = 0;
    float _roadSpacing = 0;
    std::shared_ptr<Managers::CConfig> _config;
    std::shared_ptr<CUserData> _userData;
    std::shared_ptr<CRuler> _ruler;
    std::shared_ptr<CBird> _bird;
    std::shared_ptr<CStorm> _storm;
    std::shared_ptr<CGame> _game;

    std::vector<Aeon::Vec3> _path;
    // The path's length from each waypoint to the last, and the way left from where the human stands: every human
    // on the road reads the others' way left every frame, so it is kept rather than summed again.
    std::vector<float> _lengthFrom;
    float _remaining = 0;
    // Where the human stands, in world space: only the walk moves it.
    Aeon::Vec3 _position{};
    // World space to the parent's space. The house and everything above it stand still, so the map is taken once
    // when the walk starts, and a step costs a few multiplications instead of a walk up the whole hierarchy.
    struct ParentMap {
        Aeon::Vec3 origin{}, x{1, 0, 0}, y{0, 1, 0}, z{0, 0, 1};
        Aeon::Vec3 Apply(Aeon::Vec3 w) const { return origin + x * w.x + y * w.y + z * w.z; }
    };
    ParentMap _toParent;
    float _distance = 0;
    int _waypointIndex = 0;
    Aeon::Rx::ReactiveProperty<float> _moveSpeed{0.0f};
    float _targetSpeed = 0;
    float _passTime = 0;
    bool _doMove = true;
    bool _pathPassed = false;
    bool _boostedByTap = false;
    bool _slowedByStorm = false;
    float _stormSlow = 1;
    Aeon::Color _originalColor{1, 1, 1, 1};
    Aeon::Color _transparentColor{1, 1, 1, 0};

    // The fade-out of an arrival, one frame at a time.
    bool _entering = false;
    float _enterTime = 0;
    float _enterDuration = 0;

    Aeon::Scheduler::Id _moveDisposable = 0;
    Aeon::Scheduler::Id _boostDisposable = 0;
    Aeon::Rx::CompositeDisposable _lifetimeDisposables;
};

} // namespace Tessel::Aeonfold::Components
