/*
 * Turns one-line requests such as "move this object" or "fade this group" into configured tweens
 * on the current runtime's manager. A factory asks the manager for a slot of the right kind,
 * writes the end value and any accessors straight into that slot's data, and returns the handle
 * for further chaining. Nothing is stepped here: the manager advances the tweens later, in the
 * frame's tween phase. Creating goes through Current(), which installs a manager on first use and
 * throws without a runtime, while killing and querying go through Find() and accept that there may
 * be none.
 */
#include "engine/tween/Tweens.h"

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/TweenManager.h"

namespace Aeon::Tween {
namespace {

// One bit per axis, so masks combine by OR: 1 | 2 | 4 = 7 selects all three.
constexpr uint8_t X = 1, Y = 2, Z = 4, XYZ = 7;

} // namespace

// Object tweens share one shape: a transform value of the object, some of its axes, towards `to`.
Tweener Tweens::ObjectTween(TweenKind kind, SceneObject& object, uint8_t axes, Vec3 to, float duration) {
    TweenManager& m = TweenManager::Current();
    Tweener t = m.Make(kind, duration, &object, &object);
    // The handle is fresh, so its index and generation still match and the result is used
    // unchecked. Slots are held by unique_ptr, so this reference stays valid even if the slot
    // vector grows.
    TweenData& d = *m.Get(t._index, t._generation);
    d.axes = axes;
    // Stays 3 for single-axis tweens too. MoveX to 5 stores axes 1 and to {5, 0, 0, 0}; the zeros
    // are only fillers, and the mask is what tells them from real targets.
    d.components = 3;
    d.to = {to.x, to.y, to.z, 0};
    return t;
}

// An angle is a single number, so only the first element of the end value is set, in degrees; the
// rotate mode travels with it in the slot.
Tweener Tweens::AngleTween(TweenKind kind, SceneObject& object, float degrees, float duration, RotateMode mode) {
    TweenManager& m = TweenManager::Current();
    Tweener t = m.Make(kind, duration, &object, &object);
    TweenData& d = *m.Get(t._index, t._generation);
    d.to[0] = degrees;
    d.rotateMode = mode;
    return t;
}

Tweener Tweens::Move(SceneObject& o, Vec3 to, float d) {
    return ObjectTween(TweenKind::Position, o, XYZ, to, d);
}
Tweener Tweens::MoveX(SceneObject& o, float to, float d) {
    return ObjectTween(TweenKind::Position, o, X, {to, 0, 0}, d);
}
Tweener Tweens::MoveY(SceneObject& o, float to, float d) {
    return ObjectTween(TweenKind::Position, o, Y, {0, to, 0}, d);
}
Tweener Tweens::MoveZ(SceneObject& o, float to, float d) {
    return ObjectTween(TweenKind::Position, o, Z, {0, 0, to}, d);
}
Tweener Tweens::LocalMove(SceneObject& o, Vec3 to, float d) {
    return ObjectTween(TweenKind::LocalPosition, o, XYZ, to, d);
}
Tweener Tweens::LocalMoveX(SceneObject& o, float to, float d) {
    return ObjectTween(TweenKind::LocalPosition, o, X, {to, 0, 0}, d);
}
Tweener Tweens::LocalMoveY(SceneObject& o, float to, float d) {
    return ObjectTween(TweenKind::LocalPosition, o, Y, {0, to, 0}, d);
}
Tweener Tweens::LocalMoveZ(SceneObject& o, float to, float d) {
    return ObjectTween(TweenKind::LocalPosition, o, Z, {0, 0, to}, d);
}
Tweener Tweens::Scale(SceneObject& o, Vec3 to, float d) {
    return ObjectTween(TweenKind::LocalScale, o, XYZ, to, d);
}
Tweener Tweens::Scale(SceneObject& o, float uniform, float d) {
    return ObjectTween(TweenKind::LocalScale, o, XYZ, {uniform, uniform, uniform}, d);
}
Tweener Tweens::ScaleX(SceneObject& o, float to, float d) {
    return ObjectTween(TweenKind::LocalScale, o, X, {to, 0, 0}, d);
}
Tweener Tweens::ScaleY(SceneObject& o, float to, float d) {
    return ObjectTween(TweenKind::LocalScale, o, Y, {0, to, 0}, d);
}
Tweener Tweens::ScaleZ(SceneObject& o, float to, float d) {
    return ObjectTween(TweenKind::LocalScale, o, Z, {0, 0, to}, d);
}
Tweener Tweens::Rotate(SceneObject& o, float degrees, float d, RotateMode mode) {
    return AngleTween(TweenKind::RotationZ, o, degrees, d, mode);
}
Tweener Tweens::LocalRotate(SceneObject& o, float degrees, float d, RotateMode mode) {
    return AngleTween(TweenKind::LocalRotationZ, o, degrees, d, mode);
}

Tweener Tweens::Fade(IFadable& target, float to, float duration) {
    TweenManager& m = TweenManager::Current();
    // A fadable component's fades die with its object; Kill matches the component itself.
    auto* component = dynamic_cast<Component*>(&target);
    // Casting to const void* yields the address of the complete object, which can differ from that
    // of its IFadable part under multiple inheritance. A pointer passed to Kill has to be that
    // same address to match. A fadable that is not a Component gets no linked object, so its owner
    // must end the fade before destroying it.
    Tweener t = m.Make(TweenKind::Alpha, duration, component ? component->GameObjectPtr() : nullptr,
                       dynamic_cast<const void*>(&target));
    TweenData& d = *m.Get(t._index, t._generation);
    d.fadable = &target;
    d.to[0] = to;
    return t;
}

// Shared by FillTo and FloatTo. The tween starts with neither object nor target, so whatever the
// two functions capture must outlive it, unless the caller ties it down with SetLink or kills it
// through the handle.
Tweener Tweens::FloatTween(std::function<float()> get, std::function<void(float)> set, float to, float duration,
                           bool clamp01) {
    TweenManager& m = TweenManager::Current();
    Tweener t = m.Make(TweenKind::Float, duration, nullptr, nullptr);
    TweenData& d = *m.Get(t._index, t._generation);
    d.getFloat = std::move(get);
    d.setFloat = std::move(set);
    // With clamping, an end value of 1.5 is stored as 1 and -0.2 as 0; without it the value is
    // kept as given.
    d.to[0] = clamp01 ? Clamp01(to) : to;
    d.clamp01 = clamp01;
    return t;
}

Tweener Tweens::FillTo(std::function<float()> get, std::function<void(float)> set, float to, float duration) {
    return FloatTween(std::move(get), std::move(set), to, duration, true);
}

Tweener Tweens::FloatTo(std::function<float()> get, std::function<void(float)> set, float to, float duration) {
    return FloatTween(std::move(get), std::move(set), to, duration, false);
}

Tweener Tweens::VectorTo(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 to, float duration) {
    TweenManager& m = TweenManager::Current();
    Tweener t = m.Make(TweenKind::Vector, duration, nullptr, nullptr);
    TweenData& d = *m.Get(t._index, t._generation);
    d.getVector = std::move(get);
    d.setVector = std::move(set);
    d.components = 3;
    d.to = {to.x, to.y, to.z, 0};
    return t;
}

Tweener Tweens::ColorTo(std::function<Color()> get, std::function<void(Color)> set, Color to, float duration) {
    TweenManager& m = TweenManager::Current();
    Tweener t = m.Make(TweenKind::Colour, duration, nullptr, nullptr);
    TweenData& d = *m.Get(t._index, t._generation);
    d.getColour = std::move(get);
    d.setColour = std::move(set);
    d.components = 4;
    // Alpha is the fourth component, so the colour's opacity is tweened along with its red, green
    // and blue.
    d.to = {to.r, to.g, to.b, to.a};
    return t;
}

// The wait is the length of an empty interval tween and the call is its completion callback.
// Killing the handle early therefore drops the call, while Complete() makes it run at once.
Tweener Tweens::DelayedCall(float delay, std::function<void()> fn) {
    TweenManager& m = TweenManager::Current();
    Tweener t = m.Make(TweenKind::Interval, delay, nullptr, nullptr);
    m.Get(t._index, t._generation)->onComplete = std::move(fn);
    return t;
}

Sequence Tweens::NewSequence() {
    return TweenManager::Current().MakeSequence();
}

int Tweens::Kill(const void* target, bool complete) {
    // Find() keeps a kill from installing a manager just to discover that it has no tweens;
    // without one the count is 0.
    TweenManager* m = TweenManager::Find();
    return m ? m->Kill(target, complete) : 0;
}

int Tweens::KillAll(bool complete) {
    TweenManager* m = TweenManager::Find();
    return m ? m->KillAll(complete) : 0;
}

bool Tweens::IsTweening(const void* target) {
    TweenManager* m = TweenManager::Find();
    return m && m->IsTweening(target);
}

} // namespace Aeon::Tween
