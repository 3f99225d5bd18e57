/*
 * Ties a scene object to a skeleton and an animation state, both built from the same asset data.
 * Load reads the asset and hands it to SetSkeletonData, which can also be called directly; either
 * way the initial skin and animation go on there. From then on Update only advances the clock and
 * marks the pose as pending, and the parts move when the pose is next read.
 */
#include "engine/skeleton/SkeletonAnimation.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace Aeon::Skeletal {

// Null data makes a skeleton without parts, so the accessors have an object to return before an
// asset is on.
SkeletonAnimation::SkeletonAnimation()
    : _skeleton(std::make_unique<Skeletal::Skeleton>(nullptr)),
      _state(std::make_unique<Skeletal::AnimationState>(nullptr)) {}

void SkeletonAnimation::Fields(FieldBinder& f) {
    f("_skeletonData", _skeletonData);
    f("_initialSkin", _initialSkin);
    f("_animationName", _animationName);
    f("_loop", _loop);
    f("_timeScale", _timeScale);
    f("_unscaledTime", _unscaledTime);
}

void SkeletonAnimation::Awake() {
    Initialize();
}

void SkeletonAnimation::Load() {
    if (_initialized || _skeletonData.Empty()) return;
    std::string error;
    auto data = SkeletonData::Load(_skeletonData.path, error);
    if (!data) {
        Log::Error("SkeletonAnimation on " + (GameObjectPtr() ? GameObject().Path() : std::string("?")) + ": " + error);
        // A failed load counts as done; otherwise every later Initialize would read the file and
        // log again.
        _initialized = true;
        return;
    }
    SetSkeletonData(std::move(data));
}

void SkeletonAnimation::SetSkeletonData(std::shared_ptr<const SkeletonData> data) {
    _initialized = true;
    _skeleton = std::make_unique<Skeletal::Skeleton>(data);
    _state = std::make_unique<Skeletal::AnimationState>(data);
    if (!_initialSkin.empty()) _skeleton->SetSkin(_initialSkin);
    if (!_animationName.empty()) _state->SetAnimation(0, _animationName, _loop);
    _state->Apply(*_skeleton);
}

void SkeletonAnimation::Update() {
    const float delta = _unscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime();
    _state->Update(delta * _timeScale);
    _posePending = true;
}

void RegisterSkeletonComponents() {
    ComponentRegistry::Register<SkeletonAnimation>("SkeletonAnimation");
}

} // namespace Aeon::Skeletal
