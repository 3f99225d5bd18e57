#pragma once
#include <memory>
#include <optional>
#include <utility>

#include "engine/rx/Observable.h"

namespace Aeon::Rx {

template <typename T> bool ReactiveEquals(const T& a, const T& b) {
    if constexpr (requires { a == b; })
        return a == b;
    else
        return false;
}

// An observable value: subscribing delivers the current value at once, then every change; assigning the value it
// already holds notifies nobody.
template <typename T> class ReactiveProperty {
public:
    ReactiveProperty() : _observers(std::make_shared<ObserverList<const T&>>()), _value() {}
    explicit ReactiveProperty(T initial)
        : _observers(std::make_shared<ObserverList<const T&>>()), _value(std::move(initial)) {}
    ReactiveProperty(const ReactiveProperty&) = delete;
    ReactiveProperty& operator=(const ReactiveProperty&) = delete;
    ~ReactiveProperty() { _observers->Abandon(); }

    const T& Value() const { return _value; }
    void SetValue(const T& value) {
        if (ReactiveEquals(_value, value)) return;
        _value = value;
        _observers->Deliver(_value);
    }
    // Notifies even when the value is equal: for callers that changed the held object in place.
    void SetValueAndForceNotify(const T& value) {
        _value = value;
        _observers->Deliver(_value);
    }
    ReactiveProperty& operator=(const T& value) {
        SetValue(value);
        return *this;
    }

    Disposable Subscribe(std::function<void(const T&)> onNext) {
        if (onNext) onNext(_value);
        return _observers->Add(std::move(onNext));
    }
    // Only the changes from now on, without the current value.
    Disposable SubscribeChanges(std::function<void(const T&)> onNext) { return _observers->Add(std::move(onNext)); }

    Observable<T> AsObservable() {
        std::weak_ptr<ObserverList<const T&>> weak = _observers;
        const T* value = &_value;
        return Observable<T>([weak, value](Observer<T> o) -> Disposable {
            auto list = weak.lock();
            if (!list) return {};
            o.Next(*value);
            return list->Add([fn = std::move(o.onNext)](const T& v) {
                if (fn) fn(v);
            });
        });
    }
    size_t ObserverCount() const { return _observers->Count(); }

private:
    std::shared_ptr<ObserverList<const T&>> _observers;
    T _value;
};

// A read-only view that follows a source stream and keeps its latest value. It has no value until the source
// produced one; subscribing delivers the latest value, when there is one, then every change (equal values are not
// repeated). It can be re-pointed at another source, keeping its subscribers.
template <typename T> class ReadOnlyReactiveProperty {
public:
    ReadOnlyReactiveProperty() : _observers(std::make_shared<ObserverList<const T&>>()) {}
    explicit ReadOnlyReactiveProperty(const Observable<T>& source) : ReadOnlyReactiveProperty() { Follow(source); }
    ReadOnlyReactiveProperty(const ReadOnlyReactiveProperty&) = delete;
    ReadOnlyReactiveProperty& operator=(const ReadOnlyReactiveProperty&) = delete;
    ~ReadOnlyReactiveProperty() {
        _source.Dispose();
        _observers->Abandon();
    }

    void Follow(const Observable<T>& source) {
        _source.Dispose();
        _source = source.Subscribe([this](const T& v) { Push(v); });
    }

    bool HasValue() const { return _value.has_value(); }
    // The latest value, or the type's default before the first one.
    T Value() const { return _value ? *_value : T{}; }

    Disposable Subscribe(std::function<void(const T&)> onNext) {
        if (_value && onNext) onNext(*_value);
        return _observers->Add(std::move(onNext));
    }
    Observable<T> AsObservable() {
        std::weak_ptr<ObserverList<const T&>> weak = _observers;
        return Observable<T>([weak, this](Observer<T> o) -> Disposable {
            auto list = weak.lock();
            if (!list) return {};
            if (_value) o.Next(*_value);
            return list->Add([fn = std::move(o.onNext)](const T& v) {
                if (fn) fn(v);
            });
        });
    }

private:
    void Push(const T& v) {
        if (_value && ReactiveEquals(*_value, v)) return;
        _value = v;
        _observers->Deliver(*_value);
    }

    std::shared_ptr<ObserverList<const T&>> _observers;
    std::optional<T> _value;
    Disposable _source;
};

} // namespace Aeon::Rx
