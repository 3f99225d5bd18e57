#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "engine/rx/Disposable.h"
#include "engine/rx/ObserverList.h"

namespace Aeon::Rx {

// The value of a stream that carries no data (a command without argument, a tick).
struct Unit {
    bool operator==(const Unit&) const = default;
};

template <typename T> struct Observer {
    std::function<void(const T&)> onNext;
    std::function<void()> onCompleted;

    void Next(const T& value) const {
        if (onNext) onNext(value);
    }
    void Completed() const {
        if (onCompleted) onCompleted();
    }
};

// A stream of values over time. It does its work anew for every subscriber, at subscription time.
template <typename T> class Observable {
public:
    using SubscribeFn = std::function<Disposable(Observer<T>)>;

    Observable() = default;
    explicit Observable(SubscribeFn subscribe) : _subscribe(std::move(subscribe)) {}

    Disposable Subscribe(Observer<T> observer) const {
        if (!_subscribe) return {};
        return _subscribe(std::move(observer));
    }
    Disposable Subscribe(std::function<void(const T&)> onNext, std::function<void()> onCompleted = nullptr) const {
        return Subscribe(Observer<T>{std::move(onNext), std::move(onCompleted)});
    }
    bool IsValid() const { return static_cast<bool>(_subscribe); }

private:
    SubscribeFn _subscribe;
};

// A hot stream: every OnNext goes to the subscribers of that moment. It does not replay.
template <typename T> class Subject {
public:
    Subject() : _next(std::make_shared<ObserverList<const T&>>()), _done(std::make_shared<ObserverList<>>()) {}
    Subject(const Subject&) = delete;
    Subject& operator=(const Subject&) = delete;
    ~Subject() {
        _next->Abandon();
        _done->Abandon();
    }

    void OnNext(const T& value) {
        if (!_completed) _next->Deliver(value);
    }
    void OnCompleted() {
        if (_completed) return;
        _completed = true;
        _done->Deliver();
        _next->Clear();
        _done->Clear();
    }

    Disposable Subscribe(Observer<T> observer) {
        if (_completed) {
            observer.Completed();
            return {};
        }
        auto onCompleted = std::move(observer.onCompleted);
        Disposable a = _next->Add([fn = std::move(observer.onNext)](const T& v) {
            if (fn) fn(v);
        });
        if (!onCompleted) return a;
        auto b = std::make_shared<Disposable>(_done->Add(std::move(onCompleted)));
        auto ap = std::make_shared<Disposable>(std::move(a));
        return Disposable([ap, b] {
            ap->Dispose();
            b->Dispose();
        });
    }
    Disposable Subscribe(std::function<void(const T&)> onNext, std::function<void()> onCompleted = nullptr) {
        return Subscribe(Observer<T>{std::move(onNext), std::move(onCompleted)});
    }

    // The stream view; it stays safe to subscribe to after the subject is gone (it then yields nothing).
    Observable<T> AsObservable() const {
        std::weak_ptr<ObserverList<const T&>> weak = _next;
        return Observable<T>([weak](Observer<T> o) -> Disposable {
            auto list = weak.lock();
            if (!list) return {};
            return list->Add([fn = std::move(o.onNext)](const T& v) {
                if (fn) fn(v);
            });
        });
    }
    size_t ObserverCount() const { return _next->Count(); }

private:
    std::shared_ptr<ObserverList<const T&>> _next;
    std::shared_ptr<ObserverList<>> _done;
    bool _completed = false;
};

} // namespace Aeon::Rx
