/*
 * Runs tweens kept in pooled slots. A frame hook calls Step, which moves each top-level tween with
 * GoTo; GoTo works out the loop and the fraction, and Render writes the value through Apply or,
 * for a sequence, moves the children through RenderSequence and GoTo again. Tweener and Sequence
 * are handles that look up their slot on each call and do nothing when the tween is gone. Killing
 * only marks a slot; Compact hands it back once _busy is zero.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/IFadable.h"
#include "engine/tween/Sequence.h"

namespace Aeon::Tween {
namespace {

// Head of the list of installed managers, newest first, linked through _previous. Install adds one
// for each runtime.
TweenManager* g_current = nullptr;

// A float duration summed from float frame deltas lands a hair short of its end; that hair is not a frame.
constexpr double EndTolerance = 1e-6;

// Brings an angle into (-180, 180]. fmod keeps the sign and leaves less than one full turn, so a
// single correction is enough: -340 becomes 20, 190 becomes -170, and -180 becomes 180.
float WrapDegrees(float delta) {
    delta = std::fmod(delta, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    if (delta <= -180.0f) delta += 360.0f;
    return delta;
}

} // namespace

// ---- installation ----

TweenManager::TweenManager(Runtime& runtime) : _runtime(&runtime) {
    _slots.reserve(256);
    _free.reserve(256);
    _active.reserve(256);
}

TweenManager::~TweenManager() {
    if (g_current == this) g_current = _previous;
}

TweenManager& TweenManager::Install(Runtime& runtime) {
    // A second call for the same runtime returns the manager it already has; another hook would
    // step the tweens twice a frame.
    for (TweenManager* m = g_current; m; m = m->_previous) {
        if (m->_runtime == &runtime) return *m;
    }
    // The runtime's hook list owns the manager, so it lives exactly as long as the runtime's frame loop and goes
    // after the runtime's scenes (whose components may still kill tweens as they are destroyed).
    std::shared_ptr<TweenManager> manager(new TweenManager(runtime));
    manager->_previous = g_current;
    g_current = manager.get();
    TweenManager* raw = manager.get();
    runtime.AddHook(FramePhase::Tweens, [manager](float unscaledDelta) {
        // The hook is given only the unscaled delta, so the scaled one is read from the runtime's
        // clock.
        manager->Step(manager->_runtime->Clock().deltaTime, unscaledDelta);
    });
    return *raw;
}

// Searches by the current runtime instead of taking the newest manager, so with several runtimes
// each one reaches its own tweens.
TweenManager* TweenManager::Find() {
    Runtime* runtime = Runtime::Current();
    for (TweenManager* m = g_current; m; m = m->_previous) {
        if (m->_runtime == runtime) return m;
    }
    return nullptr;
}

// Installs a manager on first use and throws when no runtime is current, where Find would return
// null.
TweenManager& TweenManager::Current() {
    if (TweenManager* m = Find()) return *m;
    Runtime* runtime = Runtime::Current();
    if (!runtime) throw InvalidOperationException("Tweens need a running engine");
    return Install(*runtime);
}

// ---- slots ----

Tweener TweenManager::Make(TweenKind kind, float duration, SceneObject* object, const void* target) {
    uint32_t index;
    if (!_free.empty()) {
        index = _free.back();
        _free.pop_back();
    } else {
        index = static_cast<uint32_t>(_slots.size());
        // Each slot is its own allocation, so a TweenData reference held across a callback stays
        // valid when that callback makes tweens and _slots grows.
        _slots.push_back(std::make_unique<TweenData>());
        // Room for every slot to be freed at once, so that releasing never allocates inside a frame.
        if (_free.capacity() < _slots.size()) _free.reserve(_slots.capacity());
    }
    // A reused slot was reset by Release and a new one is default-built, so only fields that
    // differ from the defaults are set here.
    TweenData& d = Slot(index);
    d.inUse = true;
    d.kind = kind;
    d.duration = std::max(0.0f, duration);
    d.unscaled = _defaultUnscaled;
    d.ease = kind == TweenKind::Sequence ? Ease::Linear : _defaultEase;
    d.target = target;
    if (object) {
        d.object = object;
        // The token tells whether the object still lives; the raw pointer cannot. Alive tests it
        // before a step uses the object.
        d.objectLife = object->LifetimeToken();
    }
    _active.push_back(index);
    return Tweener(this, index, d.generation);
}

Sequence TweenManager::MakeSequence() {
    // The duration stays 0 because LoopLength reads a sequence's length from sequenceLength, which
    // grows as items are added.
    Tweener t = Make(TweenKind::Sequence, 0, nullptr, nullptr);
    return Sequence(this, t._index, t._generation);
}

// Turns a handle into its tween. A killed tween counts as gone at once, even while its slot waits
// for Compact, and a different generation means the slot has moved on to another tween.
TweenData* TweenManager::Get(uint32_t index, uint32_t generation) {
    if (index >= _slots.size()) return nullptr;
    TweenData& d = Slot(index);
    if (!d.inUse || d.killed || d.generation != generation) return nullptr;
    return &d;
}

// Frees the children's slots first, by recursion, since the item list is the record of which slots
// belong to the sequence.
void TweenManager::Release(uint32_t index) {
    TweenData& d = Slot(index);
    for (auto& item : d.items) {
        if (item.tween != NoTween) Release(item.tween);
    }
    const uint32_t generation = d.generation;
    std::vector<SequenceItem> items = std::move(d.items);
    items.clear();
    d = TweenData{};
    d.items = std::move(items); // keeps its storage for the slot's next sequence
    // Without this the count would restart at 1, and an old handle could match the slot's next
    // tween.
    d.generation = generation;
    _free.push_back(index);
}

// ---- stepping ----

bool TweenManager::Alive(const TweenData& d) const {
    // A tween with no linked object passes this test. For a sequence, one child whose object has
    // died, at any depth, makes the whole sequence count as dead.
    if (d.object && d.objectLife.expired()) return false;
    if (d.kind == TweenKind::Sequence) {
        for (auto& item : d.items) {
            if (item.tween != NoTween && !Alive(*_slots[item.tween])) return false;
        }
    }
    return true;
}

void TweenManager::Step(float scaledDelta, float unscaledDelta) {
    Busy busy(*this);
    // Callbacks may make tweens during the loop. Those land past count and wait for the next step,
    // and as _active may reallocate, it is read by index.
    const size_t count = _active.size();
    for (size_t i = 0; i < count; ++i) {
        TweenData& d = Slot(_active[i]);
        // A child in a sequence is moved by RenderSequence; stepping it here too would advance it
        // twice.
        if (d.killed || d.inSequence) continue;
        if (!Alive(d)) {
            KillNow(d, false);
            continue;
        }
        if (d.paused) continue;
        const float dt = d.unscaled ? unscaledDelta : scaledDelta;
        // An exception from a callback ends only the tween being stepped, which is the whole
        // sequence when a child's callback threw. The remaining tweens still get their step.
        try {
            GoTo(d, d.elapsed + dt);
        } catch (const std::exception& e) {
            Log::Exception(std::string("Tween callback: ") + e.what());
            KillNow(d, false);
        }
    }
}

void TweenManager::Compact() {
    // Slots go back to the pool only when no tween code is on the stack: a callback may still be running on one.
    if (_busy > 0) return;
    // Kept entries slide down without changing order. The order matters: when two tweens drive the
    // same value, the one stepped later wins.
    size_t w = 0;
    for (size_t r = 0; r < _active.size(); ++r) {
        const uint32_t index = _active[r];
        TweenData& d = Slot(index);
        if (d.inSequence && !d.killed) continue; // its sequence steps it now
        if (d.killed) {
            if (d.parent == NoTween) Release(index);
            continue;
        }
        _active[w++] = index;
    }
    _active.resize(w);
}

double TweenManager::LoopLength(const TweenData& d) const {
    return d.kind == TweenKind::Sequence ? d.sequenceLength : d.duration;
}

// The delay counts once and an endless tween counts as one loop. A delay of 0.5 with a duration of
// 2 and 3 loops gives 6.5.
double TweenManager::TotalLength(const TweenData& d) const {
    return d.delay + LoopLength(d) * std::max(1, d.loops);
}

// Puts a tween at an absolute time, counted from before its delay. Step uses it to advance,
// RenderSequence to place children (backwards too), and KillNow to jump to the end. Any callback
// here may kill the tween, so killed is tested again after each one before going on.
void TweenManager::GoTo(TweenData& d, double time) {
    const bool forward = time >= d.elapsed;
    d.elapsed = time;
    if (!d.started) {
        // Nothing is drawn during the delay, so the target keeps whatever value others give it
        // until the start is captured.
        if (time < d.delay) return;
        d.started = true;
        CaptureStart(d);
        if (d.onStart) d.onStart();
        if (d.killed) return;
    }
    const double length = LoopLength(d);
    // A started child can be walked back into its delay; the lower bound of 0 then shows its start
    // value.
    const double active = std::max(0.0, time - d.delay);
    const bool endless = d.loops < 0;
    const int loops = endless ? std::numeric_limits<int>::max() : std::max(1, d.loops);
    bool finished = false;
    int loop = 0;
    double fraction = 1;
    // A zero-length tween finishes on the first move past its delay, endless or not. This also
    // keeps the divisions by length below from dividing by zero.
    if (length <= 0) {
        finished = true;
        loop = endless ? 0 : loops - 1;
    } else if (!endless && active >= length * loops - EndTolerance) {
        finished = true;
        loop = loops - 1;
    } else {
        // The tolerance counts a time just short of a boundary as the next loop: with length 0.5,
        // active 0.9999995 gives loop 2, and the clamp turns the slightly negative fraction into
        // 0. The min keeps the cast within the last loop.
        const double loopsIn = (active + EndTolerance) / length;
        loop = static_cast<int>(std::min(loopsIn, static_cast<double>(loops - 1)));
        fraction = std::clamp((active - loop * length) / length, 0.0, 1.0);
    }

    Render(d, loop, fraction);
    if (d.killed) return;
    if (d.onUpdate) d.onUpdate();
    // Going backwards only sets the loop count again; no loop or completion callback fires.
    if (!forward) {
        d.loopsDone = loop;
        return;
    }
    // One long step may cross several loops, and each is reported. Jumping from the start to the
    // end of 3 loops calls onStepComplete twice here and once below.
    while (d.loopsDone < loop && !d.killed) {
        ++d.loopsDone;
        if (d.onStepComplete) d.onStepComplete();
    }
    if (finished && !d.completed && !d.killed) {
        d.completed = true;
        d.loopsDone = loops;
        if (d.onStepComplete) d.onStepComplete();
        if (!d.killed && d.onComplete) d.onComplete();
        // A tween inside a sequence stays with it: the sequence may loop and play it again.
        if (d.parent == NoTween) KillNow(d, false);
    }
}

// Draws one loop at a fraction of its length. Under Yoyo the odd loops run backwards, so a tween
// of 2 loops finishes with loop 1 and fraction 1, which is progress 0: back at its start value.
void TweenManager::Render(TweenData& d, int loop, double fraction) {
    const bool backward = d.loopType == LoopType::Yoyo && (loop % 2) == 1;
    const double progress = backward ? 1 - fraction : fraction;
    if (d.kind == TweenKind::Interval) return;
    if (d.kind == TweenKind::Sequence) {
        if (loop != d.sequenceLoop) {
            // Finish the loop we are leaving, so that every item lands where that loop ends it, then rewind.
            const bool wasBackward = d.loopType == LoopType::Yoyo && (d.sequenceLoop % 2) == 1;
            RenderSequence(d, wasBackward ? 0 : d.sequenceLength);
            for (auto& item : d.items) {
                // Clearing these lets callbacks fire and children complete again in the new loop.
                // The children's started flag stays set, so they replay from the start values
                // captured the first time.
                item.fired = false;
                if (item.tween != NoTween) {
                    TweenData& child = Slot(item.tween);
                    child.completed = false;
                    child.loopsDone = 0;
                }
            }
            d.sequenceLoop = loop;
            // RenderSequence finds its direction by comparing with sequenceTime, so a backward
            // loop has to start from the far end.
            d.sequenceTime = backward ? d.sequenceLength : 0;
        }
        RenderSequence(d, Evaluate(d.ease, static_cast<float>(progress), d.overshoot) * d.sequenceLength);
        return;
    }
    const float eased = Evaluate(d.ease, static_cast<float>(progress), d.overshoot);
    const float steps = d.loopType == LoopType::Incremental ? static_cast<float>(loop) : 0.0f;
    std::array<float, 4> value{};
    for (int i = 0; i < d.components; ++i) {
        // Incremental adds one whole change for each earlier loop. From 10 with change 5, loop 2
        // at eased 0.5 gives 10 + 10 + 2.5 = 22.5. For the other loop types steps is 0.
        value[i] = d.from[i] + d.change[i] * steps + d.change[i] * eased;
        if (d.clamp01) value[i] = Clamp01(value[i]);
    }
    Apply(d, value);
}

// Moves every item to a time on the sequence's own timeline. Items are visited in the order they
// were added, not sorted by time, or in reverse when walking back.
void TweenManager::RenderSequence(TweenData& d, double time) {
    const bool backward = time < d.sequenceTime;
    d.sequenceTime = time;
    auto visit = [&](SequenceItem& item) {
        // An earlier item's callback may have killed the sequence, and the rest must not play
        // then.
        if (d.killed) return;
        if (item.tween == NoTween) {
            // Callbacks fire only while going forward, once in each loop. The test is for a time
            // reached or passed, so a long step cannot jump over one.
            if (!backward && !item.fired && time + EndTolerance >= item.at) {
                item.fired = true;
                if (item.callback) item.callback();
            }
            return;
        }
        TweenData& child = Slot(item.tween);
        if (!child.started && time < item.at) return; // not reached yet
        const double total = TotalLength(child);
        // A time before the item becomes 0 and one after it becomes total, so a child that a long
        // step passes over still lands exactly on its end.
        const double local = std::clamp(time - item.at, 0.0, total);
        // A completed child is left alone, otherwise it would keep rewriting its end value over
        // later changes to the target.
        if (!backward && child.completed && local >= total) return;
        GoTo(child, local);
    };
    // Later items win where two drive the same value; walking back, earlier ones must win, so go in reverse.
    if (backward) {
        for (size_t i = d.items.size(); i-- > 0;)
            visit(d.items[i]);
    } else {
        for (size_t i = 0; i < d.items.size(); ++i)
            visit(d.items[i]);
    }
}

// Reads the current value as the start and works out the change from it. The transform kinds need
// a linked object and Alpha needs a fadable, as both are used without a null test; a missing
// getter reads as zero or a default value.
void TweenManager::CaptureStart(TweenData& d) {
    std::array<float, 4> now{};
    Transform* t = d.object ? &d.object->GetTransform() : nullptr;
    switch (d.kind) {
    case TweenKind::Position:
    case TweenKind::LocalPosition:
    case TweenKind::LocalScale: {
        const Vec3 v = d.kind == TweenKind::Position        ? t->Position()
                       : d.kind == TweenKind::LocalPosition ? t->LocalPosition()
                                                            : t->LocalScale();
        now = {v.x, v.y, v.z, 0};
        break;
    }
    case TweenKind::RotationZ:
        now[0] = t->RotationZ();
        break;
    case TweenKind::LocalRotationZ:
        now[0] = t->LocalRotationZ();
        break;
    case TweenKind::Alpha:
        now[0] = d.fadable->Alpha();
        break;
    case TweenKind::Float:
        now[0] = d.getFloat ? d.getFloat() : 0.0f;
        break;
    case TweenKind::Vector: {
        const Vec3 v = d.getVector ? d.getVector() : Vec3{};
        now = {v.x, v.y, v.z, 0};
        break;
    }
    case TweenKind::Colour: {
        const Color c = d.getColour ? d.getColour() : Color{};
        now = {c.r, c.g, c.b, c.a};
        break;
    }
    case TweenKind::Interval:
    case TweenKind::Sequence:
        return;
    }
    d.from = now;
    for (int i = 0; i < d.components; ++i) {
        // Only three-component tweens look at the axis bits. With axes = 5, x and z change and y
        // gets a change of 0.
        const bool axisOn = d.components != 3 || (d.axes >> i) & 1;
        if (!axisOn) {
            d.change[i] = 0;
            continue;
        }
        // For a relative tween, to is already the distance to travel: from 3 with to = 5, the
        // change is 5 when relative and 2 when not.
        d.change[i] = d.relative ? d.to[i] : d.to[i] - d.from[i];
    }
    const bool rotation = d.kind == TweenKind::RotationZ || d.kind == TweenKind::LocalRotationZ;
    // From 350 to 10 the plain difference is -340; wrapped it is 20, the short way round. Relative
    // turns and FastBeyond360 keep their full amount.
    if (rotation && !d.relative && d.rotateMode == RotateMode::Fast) d.change[0] = WrapDegrees(d.change[0]);
}

void TweenManager::Apply(TweenData& d, const std::array<float, 4>& v) {
    switch (d.kind) {
    case TweenKind::Position:
    case TweenKind::LocalPosition:
    case TweenKind::LocalScale: {
        Transform& t = d.object->GetTransform();
        // The current vector is read again on each write so that axes this tween does not drive
        // keep what other code gave them.
        Vec3 p = d.kind == TweenKind::Position        ? t.Position()
                 : d.kind == TweenKind::LocalPosition ? t.LocalPosition()
                                                      : t.LocalScale();
        if (d.axes & 1) p.x = v[0];
        if (d.axes & 2) p.y = v[1];
        if (d.axes & 4) p.z = v[2];
        if (d.kind == TweenKind::Position)
            t.SetPosition(p);
        else if (d.kind == TweenKind::LocalPosition)
            t.SetLocalPosition(p);
        else
            t.SetLocalScale(p);
        break;
    }
    case TweenKind::RotationZ: {
        Transform& t = d.object->GetTransform();
        const Transform* parent = t.Parent();
        // The eased angle is in world terms but the setter takes a local one, so the parent's
        // world angle is taken off: 90 under a parent at 30 is set as 60.
        t.SetLocalRotationZ(v[0] - (parent ? parent->RotationZ() : 0.0f));
        break;
    }
    case TweenKind::LocalRotationZ:
        d.object->GetTransform().SetLocalRotationZ(v[0]);
        break;
    case TweenKind::Alpha:
        d.fadable->SetAlpha(v[0]);
        break;
    case TweenKind::Float:
        if (d.setFloat) d.setFloat(v[0]);
        break;
    case TweenKind::Vector:
        if (d.setVector) d.setVector({v[0], v[1], v[2]});
        break;
    case TweenKind::Colour:
        if (d.setColour) d.setColour({v[0], v[1], v[2], v[3]});
        break;
    case TweenKind::Interval:
    case TweenKind::Sequence:
        break;
    }
}

// ---- ending ----

void TweenManager::KillNow(TweenData& d, bool complete) {
    // Ends a tween, first taking it to its end when complete is set. The completing part is
    // skipped when a linked object has died, since drawing the end value would use that object.
    if (d.killed) return;
    if (complete && Alive(d)) {
        const double length = LoopLength(d);
        if (d.loops < 0) {
            // An endless tween completes at the end of the loop it is in.
            if (!d.started) GoTo(d, d.delay);
            if (!d.killed) {
                Render(d, d.loopsDone, 1.0);
                if (!d.killed && d.onComplete) d.onComplete();
            }
        } else {
            GoTo(d, d.delay + length * std::max(1, d.loops));
        }
        // A finite top-level tween calls this method again from GoTo when it completes. Returning
        // here keeps onKill from running twice.
        if (d.killed) return; // completing ended it (a tween ends itself when it completes)
    }
    // Both marks come before onKill, so within that callback the tween's own handle is already
    // stale and a nested kill returns at once.
    d.killed = true;
    ++d.generation;
    if (d.onKill) d.onKill();
    for (auto& item : d.items) {
        if (item.tween == NoTween) continue;
        TweenData& child = Slot(item.tween);
        if (!child.killed) {
            child.killed = true;
            ++child.generation;
            if (child.onKill) child.onKill();
        }
    }
}

// A tween aimed at its linked object also answers to that object's transform, so either pointer
// finds it. The life test comes first because GetTransform needs a living object.
bool TweenManager::Matches(const TweenData& d, const void* target) const {
    if (!target) return false;
    if (d.target == target) return true;
    if (d.object && d.target == d.object && !d.objectLife.expired())
        return static_cast<const void*>(&d.object->GetTransform()) == target;
    return false;
}

// Kills the top-level tweens that drive target and returns how many. A match on a sequence's child
// kills the whole sequence, which counts as one. A null target matches nothing.
int TweenManager::Kill(const void* target, bool complete) {
    Busy busy(*this);
    int n = 0;
    const size_t count = _active.size();
    for (size_t i = 0; i < count; ++i) {
        TweenData& d = Slot(_active[i]);
        if (d.killed || d.inSequence) continue;
        bool hit = Matches(d, target);
        for (size_t k = 0; !hit && k < d.items.size(); ++k) {
            if (d.items[k].tween != NoTween) hit = Matches(Slot(d.items[k].tween), target);
        }
        if (!hit) continue;
        KillNow(d, complete);
        ++n;
    }
    return n;
}

int TweenManager::KillAll(bool complete) {
    Busy busy(*this);
    int n = 0;
    const size_t count = _active.size();
    for (size_t i = 0; i < count; ++i) {
        TweenData& d = Slot(_active[i]);
        if (d.killed || d.inSequence) continue;
        KillNow(d, complete);
        ++n;
    }
    return n;
}

bool TweenManager::IsTweening(const void* target) const {
    for (uint32_t index : _active) {
        const TweenData& d = *_slots[index];
        if (d.killed || d.inSequence) continue;
        if (Matches(d, target)) return true;
        for (auto& item : d.items) {
            if (item.tween != NoTween && Matches(*_slots[item.tween], target)) return true;
        }
    }
    return false;
}

int TweenManager::RunningCount() const {
    int n = 0;
    for (uint32_t index : _active) {
        const TweenData& d = *_slots[index];
        n += d.killed || d.inSequence ? 0 : 1;
    }
    return n;
}

// ---- handles ----

TweenData* Tweener::Data() const {
    // The manager pointer is only compared until it is known to be the current runtime's, so a
    // handle that has outlived its manager gets null without touching it.
    if (!_manager || _manager != TweenManager::Find()) return nullptr;
    return _manager->Get(_index, _generation);
}

bool Tweener::IsPlaying() const {
    const TweenData* d = Data();
    return d && !d->paused;
}

// Killing a child climbs through the parents and ends the outermost sequence, with complete
// applied to that.
void Tweener::Kill(bool complete) {
    TweenData* d = Data();
    if (!d) return;
    // A tween inside a sequence lives and dies with it.
    while (d->parent != NoTween)
        d = &_manager->Slot(d->parent);
    TweenManager::Busy busy(*_manager);
    _manager->KillNow(*d, complete);
}

void Tweener::Pause() {
    if (TweenData* d = Data()) d->paused = true;
}

void Tweener::Play() {
    if (TweenData* d = Data()) d->paused = false;
}

// The length of one loop, without the delay or the repeats. Elapsed, by contrast, includes the
// delay.
float Tweener::Duration() const {
    const TweenData* d = Data();
    return d ? static_cast<float>(_manager->LoopLength(*d)) : 0.0f;
}

float Tweener::Elapsed() const {
    const TweenData* d = Data();
    return d ? static_cast<float>(d->elapsed) : 0.0f;
}

int Tweener::CompletedLoops() const {
    const TweenData* d = Data();
    return d ? d->loopsDone : 0;
}

Tweener& Tweener::SetEase(Ease ease, float overshoot) {
    if (TweenData* d = Data()) {
        // Unset is resolved to the manager's default at this moment, for sequences too, which
        // otherwise start out Linear.
        d->ease = ease == Ease::Unset ? _manager->DefaultEase() : ease;
        d->overshoot = overshoot;
    }
    return *this;
}

Tweener& Tweener::SetDelay(float seconds) {
    if (TweenData* d = Data()) d->delay = std::max(0.0f, seconds);
    return *this;
}

Tweener& Tweener::SetLoops(int loops, LoopType type) {
    if (TweenData* d = Data()) {
        // Any negative count means endless and is stored as -1; 0 becomes a single loop.
        d->loops = loops < 0 ? -1 : std::max(1, loops);
        d->loopType = type;
    }
    return *this;
}

Tweener& Tweener::SetUpdate(bool unscaled) {
    if (TweenData* d = Data()) d->unscaled = unscaled;
    return *this;
}

Tweener& Tweener::SetRelative(bool relative) {
    if (TweenData* d = Data()) d->relative = relative;
    return *this;
}

Tweener& Tweener::SetTarget(const void* target) {
    if (TweenData* d = Data()) d->target = target;
    return *this;
}

Tweener& Tweener::SetLink(SceneObject& object) {
    if (TweenData* d = Data()) {
        // The first link stays, because the transform kinds read and write through this same
        // object pointer. Linking the same object again changes nothing.
        if (!d->object) {
            d->object = &object;
            d->objectLife = object.LifetimeToken();
        } else if (d->object != &object) {
            Log::Warning("A tween is already tied to the object " + d->object->Name() + "; the link to " +
                         object.Name() + " is ignored");
        }
    }
    return *this;
}

Tweener& Tweener::OnStart(std::function<void()> fn) {
    if (TweenData* d = Data()) d->onStart = std::move(fn);
    return *this;
}

Tweener& Tweener::OnUpdate(std::function<void()> fn) {
    if (TweenData* d = Data()) d->onUpdate = std::move(fn);
    return *this;
}

Tweener& Tweener::OnStepComplete(std::function<void()> fn) {
    if (TweenData* d = Data()) d->onStepComplete = std::move(fn);
    return *this;
}

Tweener& Tweener::OnComplete(std::function<void()> fn) {
    if (TweenData* d = Data()) d->onComplete = std::move(fn);
    return *this;
}

Tweener& Tweener::OnKill(std::function<void()> fn) {
    if (TweenData* d = Data()) d->onKill = std::move(fn);
    return *this;
}

// ---- sequences ----

void Sequence::Add(double at, Tweener tween) {
    // Every way of placing a tween ends here. The child's total length is read once, now, so its
    // delay, duration and loops should be set before it is added.
    TweenData* d = Data();
    TweenData* child = tween.Data();
    if (!d || !child) return;
    if (child->inSequence || tween._index == _index) {
        Log::Warning("A tween can be put into one sequence only, once");
        return;
    }
    if (child->loops < 0) child->loops = 1; // an endless item would never let the sequence end
    child->inSequence = true;
    child->parent = _index;
    child->elapsed = 0;
    d->items.push_back({tween._index, at, nullptr, false});
    d->lastJoinAt = at;
    // Only an item that reaches past the end lengthens the sequence: with length 2, a 1-second
    // tween at 0.5 ends at 1.5 and the length stays 2.
    d->sequenceLength = std::max(d->sequenceLength, at + _manager->TotalLength(*child));
}

Sequence& Sequence::Append(Tweener tween) {
    if (TweenData* d = Data()) Add(d->sequenceLength, tween);
    return *this;
}

Sequence& Sequence::Join(Tweener tween) {
    // lastJoinAt is the start of the tween placed last by any method, Insert and Prepend included.
    // Callbacks do not move it.
    if (TweenData* d = Data()) Add(d->lastJoinAt, tween);
    return *this;
}

Sequence& Sequence::Insert(float seconds, Tweener tween) {
    Add(std::max(0.0f, seconds), tween);
    return *this;
}

// Makes room at the front by moving the items, the end and the join point together, so their
// spacing is kept.
void Sequence::Shift(double seconds) {
    TweenData* d = Data();
    if (!d) return;
    for (auto& item : d->items)
        item.at += seconds;
    d->sequenceLength += seconds;
    d->lastJoinAt += seconds;
}

Sequence& Sequence::Prepend(Tweener tween) {
    TweenData* child = tween.Data();
    // Checked before Shift, so a tween already in a sequence does not leave a gap at the front.
    if (!Data() || !child || child->inSequence) return *this;
    Shift(_manager->TotalLength(*child));
    Add(0, tween);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    // A gap is just extra length with no item. After a 1-second tween and a 0.5 interval, the next
    // Append starts at 1.5, while Join still uses the earlier tween's start.
    if (TweenData* d = Data()) d->sequenceLength += std::max(0.0f, seconds);
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    Shift(std::max(0.0f, seconds));
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) {
    // Takes no time itself, so a tween appended next starts at the moment the callback is due.
    if (TweenData* d = Data()) d->items.push_back({NoTween, d->sequenceLength, std::move(fn), false});
    return *this;
}

Sequence& Sequence::InsertCallback(float seconds, std::function<void()> fn) {
    if (TweenData* d = Data()) {
        const double at = std::max(0.0f, seconds);
        d->items.push_back({NoTween, at, std::move(fn), false});
        // Lengthens the sequence when the callback lies past its end, otherwise the timeline would
        // stop before reaching it.
        d->sequenceLength = std::max(d->sequenceLength, at);
    }
    return *this;
}

float Sequence::Length() const {
    const TweenData* d = Data();
    return d ? static_cast<float>(d->sequenceLength) : 0.0f;
}

} // namespace Aeon::Tween
