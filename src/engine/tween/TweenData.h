#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/tween/Ease.h"

namespace Aeon {
class SceneObject;
}

namespace Aeon::Tween {

class IFadable;

// What a loop does when it starts again: from the start value, back from the end (ping-pong), or on from where
// the previous loop ended (each loop adds the change once more).
enum class LoopType { Restart, Yoyo, Incremental };

// Fast takes the shorter way round to the end angle; FastBeyond360 turns by exactly the difference asked.
enum class RotateMode { Fast, FastBeyond360 };

// What a tween drives.
enum class TweenKind : uint8_t {
    Position,
    LocalPosition,
    LocalScale,
    RotationZ,
    LocalRotationZ,
    Alpha,
    Float,
    Vector,
    Colour,
    Interval, // no value: delayed calls and the gaps of sequences
    Sequence,
};

inline constexpr uint32_t NoTween = 0xffffffffu;

// One entry on a sequence's timeline: a tween, or a callback at a time.
struct SequenceItem {
    uint32_t tween = NoTween;
    double at = 0;
    std::function<void()> callback;
    bool fired = false;
};

// The pooled state of one tween. Slots are reused after a kill, so everything outside the manager refers to a slot
// through a handle (index and generation) that goes stale when the slot's tween ends.
struct TweenData {
    uint32_t generation = 1;
    bool inUse = false;
    bool killed = false;
    bool started = false;   // start values taken (the delay is over)
    bool completed = false; // OnComplete fired
    bool paused = false;
    bool inSequence = false;
    bool relative = false;
    bool clamp01 = false;
    bool unscaled = false;
    TweenKind kind = TweenKind::Interval;
    uint8_t axes = 7; // x, y, z bits of the transform kinds
    int components = 1;
    RotateMode rotateMode = RotateMode::Fast;

    SceneObject* object = nullptr; // linked object: the tween dies with it
    std::weak_ptr<const void> objectLife;
    const void* target = nullptr; // what Kill(target) matches
    IFadable* fadable = nullptr;
    std::function<float()> getFloat;
    std::function<void(float)> setFloat;
    std::function<Vec3()> getVector;
    std::function<void(Vec3)> setVector;
    std::function<Color()> getColour;
    std::function<void(Color)> setColour;

    std::array<float, 4> from{};
    std::array<float, 4> to{};
    std::array<float, 4> change{};
    float duration = 0;
    float delay = 0;
    int loops = 1; // -1: endless
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::Unset;
    float overshoot = DefaultOvershoot;

    double elapsed = 0; // seconds since the tween was made, its delay included
    int loopsDone = 0;

    std::function<void()> onStart;
    std::function<void()> onUpdate;
    std::function<void()> onStepComplete;
    std::function<void()> onComplete;
    std::function<void()> onKill;

    // Sequences only.
    std::vector<SequenceItem> items;
    double sequenceLength = 0;
    double lastJoinAt = 0;
    int sequenceLoop = 0;
    double sequenceTime = 0;
    uint32_t parent = NoTween;
};

} // namespace Aeon::Tween
