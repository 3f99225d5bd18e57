#pragma once
#include <memory>
#include <optional>

#include "engine/rx/Observable.h"
#include "engine/rx/ReactiveProperty.h"

namespace Aeon::Rx {

// Values of `source` for which `predicate` holds.
template <typename T, typename P> Observable<T> Where(Observable<T> source, P predicate) {
    return Observable<T>([source, predicate](Observer<T> o) -> Disposable {
        return source.Subscribe(Observer<T>{[o, predicate](const T& v) {
                                                if (predicate(v)) o.Next(v);
                                            },
                                            o.onCompleted});
    });
}

template <typename T, typename F> auto Select(Observable<T> source, F map) {
    using R = std::decay_t<decltype(map(std::declval<const T&>()))>;
    return Observable<R>([source, map](Observer<R> o) -> Disposable {
        return source.Subscribe(Observer<T>{[o, map](const T& v) { o.Next(map(v)); }, o.onCompleted});
    });
}

// The first value, then completion; the subscription to the source ends there. A source that delivers at
// subscription time (a value, a registered contract) makes this deliver at subscription time too.
template <typename T> Observable<T> First(Observable<T> source) {
    return Observable<T>([source](Observer<T> o) -> Disposable {
        struct State {
            bool done = false;
            Disposable upstream;
        };
        auto state = std::make_shared<State>();
        Disposable d = source.Subscribe(Observer<T>{[o, state](const T& v) {
                                                        if (state->done) return;
                                                        state->done = true;
                                                        state->upstream.Dispose();
                                                        o.Next(v);
                                                        o.Completed();
                                                    },
                                                    [o, state] {
                                                        if (state->done) return;
                                                        state->done = true;
                                                        o.Completed();
                                                    }});
        if (state->done)
            d.Dispose();
        else
            state->upstream = std::move(d);
        return Disposable([state] {
            state->done = true;
            state->upstream.Dispose();
        });
    });
}

// Nothing until each source has produced a value; then `combine` of the latest of both on every value of either.
template <typename A, typename B, typename F> auto CombineLatest(Observable<A> a, Observable<B> b, F combine) {
    using R = std::decay_t<decltype(combine(std::declval<const A&>(), std::declval<const B&>()))>;
    return Observable<R>([a, b, combine](Observer<R> o) -> Disposable {
        struct State {
            std::optional<A> la;
            std::optional<B> lb;
        };
        auto state = std::make_shared<State>();
        auto emit = [state, o, combine] {
            if (state->la && state->lb) o.Next(combine(*state->la, *state->lb));
        };
        auto da = std::make_shared<Disposable>(a.Subscribe([state, emit](const A& v) {
            state->la = v;
            emit();
        }));
        auto db = std::make_shared<Disposable>(b.Subscribe([state, emit](const B& v) {
            state->lb = v;
            emit();
        }));
        return Disposable([da, db] {
            da->Dispose();
            db->Dispose();
        });
    });
}

// A value that does not repeat itself.
template <typename T> Observable<T> DistinctUntilChanged(Observable<T> source) {
    return Observable<T>([source](Observer<T> o) -> Disposable {
        auto last = std::make_shared<std::optional<T>>();
        return source.Subscribe(Observer<T>{[o, last](const T& v) {
                                                if (*last && ReactiveEquals(**last, v)) return;
                                                *last = v;
                                                o.Next(v);
                                            },
                                            o.onCompleted});
    });
}

// The first time the boolean stream holds true: at once when it already does, then never again.
inline Observable<bool> FirstTrueStream(Observable<bool> source) {
    return First(Where(std::move(source), [](bool v) { return v; }));
}

} // namespace Aeon::Rx
