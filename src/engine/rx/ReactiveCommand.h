/*
 * Passes each executed value straight to an ObserverList, which supplies the order and the rules
 * for subscribers that come or go during a call. Values are handed on by reference and not stored,
 * and no completion is ever sent.
 */
#pragma once
#include <memory>
#include <type_traits>

#include "engine/rx/Observable.h"

namespace Aeon::Rx {

// A command: Execute calls the subscribers synchronously, in subscription order, before it returns. It keeps no
// memory of past executions. `ReactiveCommand<>` carries no argument.
template <typename T = Unit> class ReactiveCommand {
public:
    ReactiveCommand() : _observers(std::make_shared<ObserverList<const T&>>()) {}
    ReactiveCommand(const ReactiveCommand&) = delete;
    ReactiveCommand& operator=(const ReactiveCommand&) = delete;
    // Lets a subscriber destroy the command during Execute: the delivery ends once that subscriber
    // returns.
    ~ReactiveCommand() { _observers->Abandon(); }

    void Execute(const T& value) { _observers->Deliver(value); }
    void Execute() requires std::is_same_v<T, Unit> { _observers->Deliver(Unit{}); }

    Disposable Subscribe(std::function<void(const T&)> onNext) { return _observers->Add(std::move(onNext)); }
    Disposable Subscribe(std::function<void()> onNext) requires std::is_same_v<T, Unit> {
        return _observers->Add([fn = std::move(onNext)](const Unit&) { fn(); });
    }

    Observable<T> AsObservable() {
        // Held weakly so that the stream does not keep the list alive; subscribing once the
        // command is gone returns an empty handle.
        std::weak_ptr<ObserverList<const T&>> weak = _observers;
        return Observable<T>([weak](Observer<T> o) -> Disposable {
            auto list = weak.lock();
            if (!list) return {};
            return list->Add([fn = std::move(o.onNext)](const T& v) {
                if (fn) fn(v);
            });
        });
    }
    size_t ObserverCount() const { return _observers->Count(); }

private:
    std::shared_ptr<ObserverList<const T&>> _observers;
};

} // namespace Aeon::Rx
