#pragma once
#include <cstdint>
#include <functional>
#include <vector>

namespace Aeon {

// The main thread's queue of deferred work: posted continuations, next-frame work, timers on scaled or unscaled
// time and every-frame callbacks. The frame loop drives it; nothing here starts a thread. Storage is reused from
// frame to frame, so steady-state scheduling does not allocate.
class Scheduler {
public:
    using Id = uint64_t;
    using Fn = std::function<void()>;

    // Runs in this frame's continuation phase (posted during that phase: later in it, after the poster returned).
    Id Post(Fn fn);
    // Runs in the continuation phase of the next frame.
    Id PostNextFrame(Fn fn);
    void CancelPost(Id id);

    // A one-shot (period 0) or repeating timer. Scaled timers count game time and stand still at time scale 0.
    Id AddTimer(double delaySeconds, bool scaled, Fn fn, double periodSeconds = 0);
    void CancelTimer(Id id);

    // Called every frame after the components' updates, in subscription order.
    Id AddEveryUpdate(Fn fn);
    void RemoveEveryUpdate(Id id);

    // Frame-loop hooks.
    void AdvanceClocks(double scaledTime, double unscaledTime);
    void RunEveryUpdate();
    void RunTimers();
    void RunPosted();
    void BeginFrame();

    double ScaledNow() const { return _scaledNow; }
    double UnscaledNow() const { return _unscaledNow; }
    size_t PendingTimers() const { return _timers.size(); }
    size_t PendingPosts() const { return _posted.size() + _nextFrame.size(); }

    // The scheduler of the running frame loop; the async and time-based stream helpers use it.
    static Scheduler& Main();
    static void SetMain(Scheduler* scheduler);

private:
    static constexpr double DueTolerance = 1e-6;
    static constexpr int MaxPostRounds = 1000;

    struct Posted {
        Id id;
        Fn fn;
    };
    struct Timer {
        Id id;
        double due;
        double period;
        bool scaled;
        bool cancelled;
        Fn fn;
    };
    struct Every {
        Id id;
        bool removed;
        Fn fn;
    };

    Id _nextId = 1;
    double _scaledNow = 0;
    double _unscaledNow = 0;
    std::vector<Posted> _posted;
    std::vector<Posted> _nextFrame;
    std::vector<Posted> _running;
    bool IsDue(const Timer& t) const;

    std::vector<Timer> _timers;
    std::vector<size_t> _dueScratch;
    std::vector<Every> _every;
    std::vector<Every> _everyAdded; // added during a pass, joining the list when it ends
    bool _everyRemoved = false;     // some entry of the list is marked and waits to be swept
    int _everyDepth = 0;
};

} // namespace Aeon
