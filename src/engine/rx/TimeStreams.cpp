/*
 * Wraps the main scheduler's callbacks as streams. Nothing is registered before a subscription,
 * each of which gets its own entry, and the returned handle takes that entry out by its id.
 */
#include "engine/rx/TimeStreams.h"

namespace Aeon::Rx {

Observable<Unit> Timer(double seconds, bool scaled) {
    return Observable<Unit>([seconds, scaled](Observer<Unit> o) -> Disposable {
        Scheduler& s = Scheduler::Main();
        const Scheduler::Id id = s.AddTimer(seconds, scaled, [o] {
            o.Next(Unit{});
            o.Completed();
        });
        return Disposable([id] { Scheduler::Main().CancelTimer(id); });
    });
}

Observable<Unit> Interval(double seconds, bool scaled) {
    return Observable<Unit>([seconds, scaled](Observer<Unit> o) -> Disposable {
        Scheduler& s = Scheduler::Main();
        // The last argument makes the timer repeat, with a period equal to the first wait; no
        // completion is ever sent.
        const Scheduler::Id id = s.AddTimer(
            seconds, scaled, [o] { o.Next(Unit{}); }, seconds);
        return Disposable([id] { Scheduler::Main().CancelTimer(id); });
    });
}

Observable<Unit> EveryUpdate() {
    return Observable<Unit>([](Observer<Unit> o) -> Disposable {
        const Scheduler::Id id = Scheduler::Main().AddEveryUpdate([o] { o.Next(Unit{}); });
        return Disposable([id] { Scheduler::Main().RemoveEveryUpdate(id); });
    });
}

} // namespace Aeon::Rx
