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
// The values of `source`, each delivered `frames` frames later.
template <typename T> Observable<T> DelayFrame(Observable<T> source, int frames) {
    return Observable<T>([source, frames](Observer<T> o) -> Disposable {
        struct State {
            std::vector<Scheduler::Id> pending;
            bool disposed = false;
        };
        auto state = std::make_shared<State>();
        Disposable up = source.Subscribe([o, state, frames](const T& v) {
            // Each frame of delay is one hop through the next-frame queue.
            auto hop = std::make_shared<std::function<void(int)>>();
            *hop = [o, state, v, hop](int left) {
                if (state->disposed) return;
                if (left <= 0) {
                    o.Next(v);
                    return;
                }
                state->pending.push_back(Scheduler::Main().PostNextFrame([hop, left] { (*hop)(left - 1); }));
            };
            (*hop)(frames);
        });
        auto upPtr = std::make_shared<Disposable>(std::move(up));
        return Disposable([state, upPtr] {
            state->disposed = true;
            for (auto id : state->pending) Scheduler::Main().CancelPost(id);
            upPtr->Dispose();
        });
    });
}

} // namespace Aeon::Rx
