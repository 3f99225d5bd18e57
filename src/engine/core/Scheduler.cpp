#include "engine/core/Scheduler.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace Aeon {
namespace {
Scheduler* g_main = nullptr;

Scheduler& Fallback() {
    static Scheduler fallback;
    return fallback;
}
} // namespace

Scheduler& Scheduler::Main() { return g_main ? *g_main : Fallback(); }
void Scheduler::SetMain(Scheduler* scheduler) { g_main = scheduler; }

Scheduler::Id Scheduler::Post(Fn fn) {
    const Id id = _nextId++;
    _posted.push_back({id, std::move(fn)});
    return id;
}

Scheduler::Id Scheduler::PostNextFrame(Fn fn) {
    const Id id = _nextId++;
    _nextFrame.push_back({id, std::move(fn)});
    return id;
}

void Scheduler::CancelPost(Id id) {
    for (auto* queue : {&_posted, &_nextFrame, &_running}) {
        for (auto& p : *queue) {
            if (p.id == id) p.fn = nullptr;
        }
    }
}

Scheduler::Id Scheduler::AddTimer(double delaySeconds, bool scaled, Fn fn, double periodSeconds) {
    const Id id = _nextId++;
    const double now = scaled ? _scaledNow : _unscaledNow;
    _timers.push_back({id, now + std::max(0.0, delaySeconds), std::max(0.0, periodSeconds), scaled, false,
                       std::move(fn)});
    return id;
}

void Scheduler::CancelTimer(Id id) {
    for (auto& t : _timers) {
        if (t.id == id) t.cancelled = true;
    }
}

Scheduler::Id Scheduler::AddEveryUpdate(Fn fn) {
    const Id id = _nextId++;
    _every.push_back({id, false, std::move(fn)});
    return id;
}

void Scheduler::RemoveEveryUpdate(Id id) {
    for (auto& e : _every) {
        if (e.id == id) e.removed = true;
    }
    if (_everyDepth == 0) std::erase_if(_every, [](const Every& e) { return e.removed; });
}

void Scheduler::AdvanceClocks(double scaledTime, double unscaledTime) {
    _scaledNow = scaledTime;
    _unscaledNow = unscaledTime;
}

void Scheduler::BeginFrame() {
    // Work posted for "the next frame" becomes this frame's posted work.
    if (_nextFrame.empty()) return;
    for (auto& p : _nextFrame) _posted.push_back(std::move(p));
    _nextFrame.clear();
}

void Scheduler::RunEveryUpdate() {
    ++_everyDepth;
    const size_t count = _every.size();
    for (size_t i = 0; i < count; ++i) {
        if (_every[i].removed) continue;
        // Copying the callable would allocate; a callback that adds to the list may move the vector, so call
        // through a local move and put it back.
        Fn fn = std::move(_every[i].fn);
        try {
            fn();
        } catch (const std::exception& e) {
            Log::Exception(e.what());
        }
        _every[i].fn = std::move(fn);
    }
    if (--_everyDepth == 0) std::erase_if(_every, [](const Every& e) { return e.removed; });
}

void Scheduler::RunTimers() {
    // Fire what is due now, in due-time order (creation order on ties). Timers added while firing wait for the next
    // frame's pass, even with no delay: a wait that re-arms itself must not spin inside one frame.
    const size_t present = _timers.size();
    for (;;) {
        double earliest = 0;
        size_t pick = present;
        for (size_t i = 0; i < present; ++i) {
            const Timer& t = _timers[i];
            if (t.cancelled) continue;
            // The frame clock is a sum of frame deltas; the tolerance keeps "1 s at 60 frames per second" at 60
            // frames instead of 61 when the sum falls a rounding error short.
            const double now = (t.scaled ? _scaledNow : _unscaledNow) + DueTolerance;
            if (t.due > now) continue;
            if (pick == present || t.due < earliest || (t.due == earliest && t.id < _timers[pick].id)) {
                pick = i;
                earliest = t.due;
            }
        }
        if (pick == present) break;
        Timer& t = _timers[pick];
        Fn fn = std::move(t.fn);
        const Id id = t.id;
        if (t.period > 0) {
            t.due += t.period;
        } else {
            t.cancelled = true;
        }
        try {
            fn();
        } catch (const std::exception& e) {
            Log::Exception(e.what());
        }
        // The vector may have grown during the call; find the timer again to hand its callable back.
        for (auto& again : _timers) {
            if (again.id == id) {
                if (!again.cancelled) again.fn = std::move(fn);
                break;
            }
        }
    }
    std::erase_if(_timers, [](const Timer& t) { return t.cancelled; });
}

void Scheduler::RunPosted() {
    // Continuations posted by continuations run in this same phase, after the one that posted them returned: a
    // task waiting for a child that finished here resumes in this frame, not one frame per level later. Rounds are
    // bounded so that a continuation that keeps posting itself cannot hold the frame forever.
    for (int round = 0; round < MaxPostRounds && !_posted.empty(); ++round) {
        _running.swap(_posted);
        for (size_t i = 0; i < _running.size(); ++i) {
            Fn fn = std::move(_running[i].fn);
            if (!fn) continue;
            try {
                fn();
            } catch (const std::exception& e) {
                Log::Exception(e.what());
            }
        }
        _running.clear();
    }
}

} // namespace Aeon
