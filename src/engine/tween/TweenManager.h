#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/tween/Ease.h"
#include "engine/tween/TweenData.h"
#include "engine/tween/Tweener.h"

namespace Aeon {
class Runtime;
}

namespace Aeon::Tween {

class Sequence;

// Steps every tween of one runtime, once a frame, in the frame's tween phase (after updates, timers and posted
// continuations, before visibility and drawing). Tweens live in a pool of slots that grows to the largest number
// ever running at once and is reused from then on, so frames in a steady state allocate nothing.
//
// A tween whose linked object has been destroyed is killed before it would touch it. Tweens made while the
// manager is stepping (in a callback) start stepping on the next frame.
class TweenManager {
public:
    // Hooks a manager into `runtime`'s tween phase; the runtime owns it from then on and it goes with the
    // runtime. Installing twice gives the same manager.
    static TweenManager& Install(Runtime& runtime);
    // The manager of the current runtime, installed on first use; throws InvalidOperationException without a
    // runtime.
    static TweenManager& Current();
    // The manager of the current runtime, or null when none was installed yet.
    static TweenManager* Find();

    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;
    ~TweenManager();

    // Whether tweens made from now on run on unscaled time (the main screen switches this on: its tweens go on
    // while the game stands still).
    void SetDefaultUnscaled(bool unscaled) { _defaultUnscaled = unscaled; }
    bool DefaultUnscaled() const { return _defaultUnscaled; }
    // The ease of tweens made without one; OutQuad unless changed.
    void SetDefaultEase(Ease ease) { _defaultEase = ease == Ease::Unset ? Ease::OutQuad : ease; }
    Ease DefaultEase() const { return _defaultEase; }

    // One frame: every running tween advances by the scaled or the unscaled delta, as it was told.
    void Step(float scaledDelta, float unscaledDelta);

    // Running tweens and sequences (tweens inside sequences not counted).
    int RunningCount() const;
    // Slots made so far: the high-water mark of tweens alive at once.
    int PoolSize() const { return static_cast<int>(_slots.size()); }

    // Ends the running tweens that target `target` (or its object's transform), and the sequences holding one.
    int Kill(const void* target, bool complete);
    int KillAll(bool complete);
    bool IsTweening(const void* target) const;

private:
    friend class Tweener;
    friend class Sequence;
    friend class Tweens;
    explicit TweenManager(Runtime& runtime);

    Tweener Make(TweenKind kind, float duration, SceneObject* object, const void* target);
    Sequence MakeSequence();
    TweenData* Get(uint32_t index, uint32_t generation);
    TweenData& Slot(uint32_t index) { return *_slots[index]; }

    // Moves a tween to `time` seconds since it was made, rendering its value and firing what it passes.
    void GoTo(TweenData& d, double time);
    void Render(TweenData& d, int loop, double fraction);
    void RenderSequence(TweenData& d, double time);
    void CaptureStart(TweenData& d);
    void Apply(TweenData& d, const std::array<float, 4>& value);
    void KillNow(TweenData& d, bool complete);
    void Release(uint32_t index);
    bool Alive(const TweenData& d) const;
    bool Matches(const TweenData& d, const void* target) const;
    double TotalLength(const TweenData& d) const;
    double LoopLength(const TweenData& d) const;
    void Compact();

    // Counts the tween code on the stack; the pool is compacted when the outermost leaves.
    struct Busy {
        explicit Busy(TweenManager& m) : manager(m) { ++manager._busy; }
        ~Busy() {
            if (--manager._busy == 0) manager.Compact();
        }
        Busy(const Busy&) = delete;
        Busy& operator=(const Busy&) = delete;
        TweenManager& manager;
    };

    Runtime* _runtime;
    std::vector<std::unique_ptr<TweenData>> _slots;
    std::vector<uint32_t> _free;
    std::vector<uint32_t> _active;
    int _busy = 0;
    bool _defaultUnscaled = false;
    Ease _defaultEase = Ease::OutQuad;
    TweenManager* _previous = nullptr;
};

} // namespace Aeon::Tween
