#pragma once
#include <functional>

#include "engine/core/Math.h"
#include "engine/tween/IFadable.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweener.h"

namespace Aeon {
class SceneObject;
}

namespace Aeon::Tween {

// Makes tweens on the current runtime's manager. Each starts at once (after its delay) with the manager's
// default ease and time (OutQuad, scaled time unless the manager was told otherwise), takes its start value when
// it starts, and ends itself when done. Object tweens drive the object's transform, target the object and die
// with it.
class Tweens {
public:
    // World position.
    static Tweener Move(SceneObject& object, Vec3 to, float duration);
    static Tweener MoveX(SceneObject& object, float to, float duration);
    static Tweener MoveY(SceneObject& object, float to, float duration);
    static Tweener MoveZ(SceneObject& object, float to, float duration);
    // Position relative to the parent.
    static Tweener LocalMove(SceneObject& object, Vec3 to, float duration);
    static Tweener LocalMoveX(SceneObject& object, float to, float duration);
    static Tweener LocalMoveY(SceneObject& object, float to, float duration);
    static Tweener LocalMoveZ(SceneObject& object, float to, float duration);
    // Local scale.
    static Tweener Scale(SceneObject& object, Vec3 to, float duration);
    static Tweener Scale(SceneObject& object, float uniform, float duration);
    static Tweener ScaleX(SceneObject& object, float to, float duration);
    static Tweener ScaleY(SceneObject& object, float to, float duration);
    static Tweener ScaleZ(SceneObject& object, float to, float duration);
    // Rotation about the screen's depth axis, in degrees: of the world, or relative to the parent.
    static Tweener Rotate(SceneObject& object, float degrees, float duration, RotateMode mode = RotateMode::Fast);
    static Tweener LocalRotate(SceneObject& object, float degrees, float duration, RotateMode mode = RotateMode::Fast);

    // Opacity of a picture, canvas group or text.
    static Tweener Fade(IFadable& target, float to, float duration);
    // A fill amount, kept within 0..1.
    static Tweener FillTo(std::function<float()> get, std::function<void(float)> set, float to, float duration);
    // Any value through a getter and a setter; set a target or a link when the value belongs to an object.
    static Tweener FloatTo(std::function<float()> get, std::function<void(float)> set, float to, float duration);
    static Tweener VectorTo(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 to, float duration);
    static Tweener ColorTo(std::function<Color()> get, std::function<void(Color)> set, Color to, float duration);

    // Calls `fn` after `delay` seconds (scaled time unless told otherwise).
    static Tweener DelayedCall(float delay, std::function<void()> fn);
    static Sequence NewSequence();

    // Ends every running tween that targets `target`; with `complete`, each first jumps to its end and fires its
    // completion. Returns how many ended. A transform tween matches its object and its transform.
    static int Kill(const void* target, bool complete = false);
    static int KillAll(bool complete = false);
    static bool IsTweening(const void* target);

private:
    static Tweener ObjectTween(TweenKind kind, SceneObject& object, uint8_t axes, Vec3 to, float duration);
    static Tweener AngleTween(TweenKind kind, SceneObject& object, float degrees, float duration, RotateMode mode);
    static Tweener FloatTween(std::function<float()> get, std::function<void(float)> set, float to, float duration,
                              bool clamp01);
};

} // namespace Aeon::Tween
