#pragma once
#include <memory>

#include "engine/core/Scheduler.h"
#include "engine/rx/Observable.h"

namespace Aeon::Rx {

// One Unit after `seconds` of scaled game time (unscaled when asked), then completion.
Observable<Unit> Timer(double seconds, bool scaled = true);
// A Unit every `seconds`, the first after one period.
Observable<Unit> Interval(double seconds, bool scaled = true);
// A Unit every frame, after the components' updates.
Observable<Unit> EveryUpdate();
namespace Detail {
struct DelayState {
    bool disposed = false;
};
// Each frame of delay is one hop through the next-frame queue. A hop holds only what it needs, never itself, so a
// value in flight is freed once delivered or dropped.
template <typename T>
void DelayHop(const std::shared_ptr<DelayState>& state, const Observer<T>& o, const T& v, int left) {
    if (state->disposed) return;
    if (left <= 0) {
        o.Next(v);
        return;
    }
    Scheduler::Main().PostNextFrame([state, o, v, left] { DelayHop(state, o, v, left - 1); });
}
} // namespace Detail

// The values of `source`, each delivered `frames` frames later. Disposing drops the values still on their way.
template <typename T> Observable<T> DelayFrame(Observable<T> source, int frames) {
    return Observable<T>([source, frames](Observer<T> o) -> Disposable {
        auto state = std::make_shared<Detail::DelayState>();
        auto up = std::make_shared<Disposable>(
            source.Subscribe([o, state, frames](const T& v) { Detail::DelayHop(state, o, v, frames); }));
        return Disposable([state, up] {
            state->disposed = true;
            up->Dispose();
        });
    });
}

} // namespace Aeon::Rx
