#pragma once
#include <memory>
#include <vector>

#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Scheduler.h"
#include "engine/rx/Disposable.h"
#include "engine/rx/ReactiveProperty.h"
#include "game/systems/SHumanWalk.h"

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
// The frame's step itself is the humans' walk (Systems::SHumanWalk), which keeps the walking state of every human
// out on its path side by side; this component keeps it while the human does not walk.
class HumanMovement : public Aeon::Component {
public:
    HumanMovement() = default;
    HumanMovement(const HumanMovement&) = delete;
    HumanMovement& operator=(const HumanMovement&) = delete;
    ~HumanMovement() override;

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
    float RemainingDistance() const { return State().remaining; }
    // The least distance along the road a walking human keeps to the one ahead of it.
    float RoadSpacing() const { return State().spacing; }
    // Faces the figure: ScaleX 1 when `right`, -1 otherwise.
    void Flip(bool right);
    // The fade-out and entry at the end of the path.
    void HumanEntering(float duration);
    // Refreshes the human's income per second from the trip's income and the travel time.
    void CalculateResourcesPerSec();

    // Read-outs of the walk, for the tools and tests that watch it.
    int WaypointIndex() const { return State().waypointIndex; }
    float MoveSpeed() const { return _moveSpeed.Value(); }
    float TargetSpeed() const { return _targetSpeed; }
    float PassTime() const { return _passTime; }
    float Distance() const { return _distance; }
    const std::vector<Aeon::Vec3>& Path() const { return _path; }
    bool IsBoostedByTap() const { return _boostedByTap; }
    bool IsSlowedByStorm() const { return State().slowedByStorm; }
    bool PathPassed() const { return State().pathPassed; }
    // Stepped by the humans' walk every frame, from StartMove until the object is switched off.
    bool IsWalking() const { return _walkSlot != Systems::SHumanWalk::None; }
    // The walking state as the step sees it.
    const Systems::SHumanWalk::Walker& WalkState() const { return State(); }

private:
    friend class Systems::SHumanWalk;
    using Walker = Systems::SHumanWalk::Walker;

    // The walking state: in the walk while the human walks, here otherwise.
    Walker& State() { return IsWalking() ? Systems::SHumanWalk::Main().At(_walkSlot) : _parked; }
    const Walker& State() const { return IsWalking() ? Systems::SHumanWalk::Main().At(_walkSlot) : _parked; }
    void JoinWalk();
    void LeaveWalk();
    // Told by the walk: the human's state moved within it, the human turned to its next waypoint (facing
    // `right`), or it reached the last one. The fade of an arrival goes on, one frame at a time, from the walk too.
    void WalkSlotMoved(uint32_t slot) { _walkSlot = slot; }
    void Arrive();
    void FadeStep();

    Aeon::Async::Task ResolveContracts();
    void OnReleased();
    void BoostByTap();
    void SetMoveSpeed(float speed);
    void SetTint(Aeon::Color color);
    void LeaveRoad();
    // Places the human at a world position, through the map into its parent's space.
    void PlaceAt(Aeon::Vec3 world);

    HumanInfo* _humanInfo = nullptr;
    CivilizationInfo* _civilization = nullptr;
    std::shared_ptr<Managers::CConfig> _config;
    std::shared_ptr<CUserData> _userData;
    std::shared_ptr<CRuler> _ruler;
    std::shared_ptr<CBird> _bird;
    std::shared_ptr<CStorm> _storm;
    std::shared_ptr<CGame> _game;

    std::vector<Aeon::Vec3> _path;
    // The path's length from each waypoint to the last: every human on the road reads the others' way left every
    // frame, so it is kept rather than summed again.
    std::vector<float> _lengthFrom;
    float _distance = 0;
    Aeon::Rx::ReactiveProperty<float> _moveSpeed{0.0f};
    float _targetSpeed = 0;
    float _passTime = 0;
    bool _boostedByTap = false;
    Aeon::Color _originalColor{1, 1, 1, 1};
    Aeon::Color _transparentColor{1, 1, 1, 0};

    // Where the human stands, the waypoint it walks to, its way left, its step's speed and flags, and the fade of
    // an arrival, while it does not walk; `_walkSlot` is its place in the walk while it does.
    Walker _parked;
    uint32_t _walkSlot = Systems::SHumanWalk::None;
    Aeon::Scheduler::Id _boostDisposable = 0;
    Aeon::Rx::CompositeDisposable _lifetimeDisposables;
};

} // namespace Tessel::Aeonfold::Components
