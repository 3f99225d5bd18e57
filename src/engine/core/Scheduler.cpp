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

Scheduler& Scheduler::Main() {
    return g_main ? *g_main : Fallback();
}
void Scheduler::SetMain(Scheduler* scheduler) {
    g_main = scheduler;
}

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
    _timers.push_back(
        {id, now + std::max(0.0, delaySeconds), std::max(0.0, periodSeconds), scaled, false, std::move(fn)});
    return id;
}

void Scheduler::CancelTimer(Id id) {
    for (auto& t : _timers) {
        if (t.id == id) t.cancelled = true;
    }
}

Scheduler::Id Scheduler::AddEveryUpdate(Fn fn) {
    const Id id = _nextId++;
    // One added while the pass runs is first called by the next pass; it waits aside, so that the list being
    // walked never moves under the callback that is running.
    (_everyDepth > 0 ? _everyAdded : _every).push_back({id, false, std::move(fn)});
    return id;
}

void Scheduler::RemoveEveryUpdate(Id id) {
    for (auto* list : {&_every, &_everyAdded}) {
        for (auto& e : *list) {
            if (e.id == id) e.removed = true;
        }
    }
    if (_everyDepth > 0) {
        _everyRemoved = true;
        return;
    }
    std::erase_if(_every, [](const Every& e) { return e.removed; });
}

void Scheduler::AdvanceClocks(double scaledTime, double unscaledTime) {
    _scaledNow = scaledTime;
    _unscaledNow = unscaledTime;
}

void Scheduler::BeginFrame() {
    // Work posted for "the next frame" becomes this frame's posted work.
    if (_nextFrame.empty()) return;
    for (auto& p : _nextFrame)
        _posted.push_back(std::move(p));
    _nextFrame.clear();
}

void Scheduler::RunEveryUpdate() {
    ++_everyDepth;
    // Nothing is added to or erased from the list during the pass (removals only mark), so each callable is
    // called where it lies.
    const size_t count = _every.size();
    for (size_t i = 0; i < count; ++i) {
        if (_every[i].removed) continue;
        try {
            _every[i].fn();
        } catch (const std::exception& e) {
            Log::Exception(e.what());
        }
    }
    if (--_everyDepth > 0) return;
    // A steady frame removes nothing: the list is swept only after a removal.
    if (_everyRemoved) {
        _everyRemoved = false;
        std::erase_if(_every, [](const Every& e) { return e.removed; });
    }
    for (Every& e : _everyAdded) {
        if (!e.removed) _every.push_back(std::move(e));
    }
    _everyAdded.clear();
}

bool Scheduler::IsDue(const Timer& t) const {
    // The frame clock is a sum of frame deltas; the tolerance keeps "1 s at 60 frames per second" at 60 frames
    // instead of 61 when the sum falls a rounding error short.
    return !t.cancelled && t.due <= (t.scaled ? _scaledNow : _unscaledNow) + DueTolerance;
}

void Scheduler::RunTimers() {
    // Fire what is due now, in due-time order (creation order on ties). Timers added while firing wait for the next
    // frame's pass, even with no delay: a wait that re-arms itself must not spin inside one frame. Timers are only
    // appended or marked during the pass, so indices stay valid until the erase at its end.
    const size_t present = _timers.size();
    if (_dueScratch.capacity() < present) _dueScratch.reserve(present); // grows with the timers, not per frame
    for (;;) {
        _dueScratch.clear();
        for (size_t i = 0; i < present; ++i) {
            if (IsDue(_timers[i])) _dueScratch.push_back(i);
        }
        if (_dueScratch.empty()) break;
        std::sort(_dueScratch.begin(), _dueScratch.end(), [this](size_t a, size_t b) {
            const Timer& ta = _timers[a];
            const Timer& tb = _timers[b];
            return ta.due != tb.due ? ta.due < tb.due : ta.id < tb.id;
        });
        for (size_t index : _dueScratch) {
            if (_timers[index].cancelled) continue; // cancelled by a callback earlier in this batch
            Fn fn = std::move(_timers[index].fn);
            if (_timers[index].period > 0)
                _timers[index].due += _timers[index].period; // a repeating timer that lags fires again next round
            else
                _timers[index].cancelled = true;
            try {
                fn();
            } catch (const std::exception& e) {
                Log::Exception(e.what());
            }
            if (!_timers[index].cancelled) _timers[index].fn = std::move(fn);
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
