#pragma once
#include <cstdint>
#include <functional>

#include "engine/tween/Ease.h"
#include "engine/tween/TweenData.h"

namespace Aeon {
class SceneObject;
}

namespace Aeon::Tween {

class TweenManager;

// A handle to a running tween. Copies refer to the same tween; a handle whose tween has ended (completed or
// killed) is inert: its setters do nothing and IsActive() is false. Setters return the handle, so a tween is
// configured in one chain right after it is made:
//   _fadeTweener = Tweens::Fade(group, 1, 0.5f).SetUpdate(true).OnComplete([this] { ... });
// Changing the ease, delay, loops or values of a tween that has started takes effect from its next frame.
class Tweener {
public:
    Tweener() = default;

    // The tween is still running (waiting out its delay, playing or paused).
    bool IsActive() const { return Data() != nullptr; }
    // Running and not paused.
    bool IsPlaying() const;
    // Ends the tween. With `complete` it first jumps to its end value and fires OnComplete (an endless tween ends
    // at the end of its current loop). OnKill fires either way. Ending a tween inside a sequence ends the sequence.
    void Kill(bool complete = false);
    void Complete() { Kill(true); }
    void Pause();
    void Play();

    // Seconds of one loop, without the delay; 0 for an ended tween.
    float Duration() const;
    // Seconds since the tween was made, its delay included.
    float Elapsed() const;
    int CompletedLoops() const;

    Tweener& SetEase(Ease ease, float overshoot = DefaultOvershoot);
    Tweener& SetDelay(float seconds);
    // `loops` plays in all; -1 loops for ever.
    Tweener& SetLoops(int loops, LoopType type = LoopType::Restart);
    // true: runs on unscaled (real) time, so a time scale of 0 does not stop it.
    Tweener& SetUpdate(bool unscaled);
    // The end value is taken as an offset from the start value.
    Tweener& SetRelative(bool relative = true);
    // What Tweens::Kill(target) matches. Object tweens target their object, fades their fadable.
    Tweener& SetTarget(const void* target);
    // Ties the tween to an object's life: it is killed (without completing) when the object is destroyed.
    Tweener& SetLink(SceneObject& object);

    Tweener& OnStart(std::function<void()> fn);
    Tweener& OnUpdate(std::function<void()> fn);
    // After every loop, the last one included.
    Tweener& OnStepComplete(std::function<void()> fn);
    Tweener& OnComplete(std::function<void()> fn);
    Tweener& OnKill(std::function<void()> fn);

    bool operator==(const Tweener& o) const {
        return _manager == o._manager && _index == o._index && _generation == o._generation;
    }

protected:
    friend class TweenManager;
    friend class Sequence;
    friend class Tweens;
    Tweener(TweenManager* manager, uint32_t index, uint32_t generation)
        : _manager(manager), _index(index), _generation(generation) {}
    TweenData* Data() const;

    TweenManager* _manager = nullptr;
    uint32_t _index = NoTween;
    uint32_t _generation = 0;
};

} // namespace Aeon::Tween
