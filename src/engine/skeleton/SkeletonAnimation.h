#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldBinder.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Skeleton.h"

namespace Aeon::Skeletal {

// A skeleton on a scene object, animated every frame on scaled game time (or real time, for screens that play
// on while the game stands still). The renderer draws Pose(). Disabling the component freezes the skeleton in
// its last pose.
//
// Fields: "_skeletonData" (asset "Skeletons/<name>.json"), "_initialSkin", "_animationName" (played on track 0
// when the asset is loaded), "_loop", "_timeScale", "_unscaledTime".
class SkeletonAnimation : public Component {
public:
    SkeletonAnimation();

    void Fields(FieldBinder& f) override;
    void Awake() override;
    void Update() override;

    // Puts an asset on this object, replacing any other: set-up pose, the initial skin and animation.
    void SetSkeletonData(std::shared_ptr<const SkeletonData> data);
    // Loads "_skeletonData" unless an asset is already on; an unreadable asset logs an error and leaves an empty
    // skeleton (no parts, skins or animations).
    void Initialize() {
        if (!_initialized) Load();
    }
    // An asset with parts is on.
    bool HasSkeleton() {
        Initialize();
        return !_skeleton->Data().Parts().empty();
    }

    // The asset is loaded on first use, so that a parent's OnEnable (which runs before this object's Awake) may
    // already set skins and animations.
    // The skeleton in its current pose: the frame's animation step is put on the parts when someone first looks,
    // so a skeleton nobody draws (a headless run, a figure off the screen) only advances its clock.
    Skeletal::Skeleton& Skeleton() {
        Initialize();
        ApplyPending();
        return *_skeleton;
    }
    const Skeletal::Skeleton& Skeleton() const {
        ApplyPending();
        return *_skeleton;
    }
    // The skeleton as it was last posed, without putting the animation steps since on its parts: what a figure
    // showed when it was last drawn or looked at.
    const Skeletal::Skeleton& LastPosed() const { return *_skeleton; }
    Skeletal::AnimationState& AnimationState() {
        Initialize();
        // Whoever changes the tracks changes the pose.
        _posePending = true;
        return *_state;
    }

    float TimeScale() const { return _timeScale; }
    void SetTimeScale(float scale) { _timeScale = scale < 0 ? 0 : scale; }
    bool UnscaledTime() const { return _unscaledTime; }
    void SetUnscaledTime(bool unscaled) { _unscaledTime = unscaled; }

    // Poses the skeleton from its animation state now, without advancing time.
    void ApplyNow() {
        Initialize();
        _posePending = false;
        _state->Apply(*_skeleton);
    }
    const std::vector<PartPose>& Pose() const {
        ApplyPending();
        return _skeleton->Pose();
    }

private:
    void Load();

    AssetPath _skeletonData;
    std::string _initialSkin;
    std::string _animationName;
    bool _loop = true;
    float _timeScale = 1;
    bool _unscaledTime = false;

    void ApplyPending() const {
        if (!_posePending || !_skeleton || !_state) return;
        _posePending = false;
        _state->Apply(*_skeleton);
    }

    bool _initialized = false;
    mutable bool _posePending = false;
    std::unique_ptr<Skeletal::Skeleton> _skeleton;
    std::unique_ptr<Skeletal::AnimationState> _state;
};

// Makes the skeleton's component type known to scene and prefab files ("SkeletonAnimation").
void RegisterSkeletonComponents();

} // namespace Aeon::Skeletal
