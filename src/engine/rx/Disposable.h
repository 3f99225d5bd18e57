#pragma once
#include <functional>
#include <utility>
#include <vector>

namespace Aeon::Rx {

// A handle that ends something (a subscription, a registration, a wait) when disposed. Dropping the handle without
// disposing it leaves the thing running: that is how a manager keeps its registration for the whole run.
class Disposable {
public:
    Disposable() = default;
    explicit Disposable(std::function<void()> dispose) : _dispose(std::move(dispose)) {}
    Disposable(Disposable&& other) noexcept : _dispose(std::exchange(other._dispose, nullptr)) {}
    Disposable& operator=(Disposable&& other) noexcept {
        if (this != &other) _dispose = std::exchange(other._dispose, nullptr);
        return *this;
    }
    Disposable(const Disposable&) = delete;
    Disposable& operator=(const Disposable&) = delete;

    // Idempotent: the action runs at most once.
    void Dispose() {
        if (auto d = std::exchange(_dispose, nullptr)) d();
    }
    bool IsEmpty() const { return !_dispose; }

private:
    std::function<void()> _dispose;
};

// The subscriptions an object owns; Clear disposes them all (a component does this when it is disabled).
class CompositeDisposable {
public:
    CompositeDisposable() = default;
    CompositeDisposable(const CompositeDisposable&) = delete;
    CompositeDisposable& operator=(const CompositeDisposable&) = delete;
    ~CompositeDisposable() { Clear(); }

    void Add(Disposable d) {
        if (_disposed) {
            d.Dispose();
            return;
        }
        _items.push_back(std::move(d));
    }
    CompositeDisposable& operator+=(Disposable d) {
        Add(std::move(d));
        return *this;
    }

    // Disposes in insertion order. An item that adds new items while being disposed sees them kept for the next
    // Clear, so that a clear never loses track of a live subscription.
    void Clear() {
        std::vector<Disposable> items;
        items.swap(_items);
        for (auto& d : items)
            d.Dispose();
    }
    // Clears and disposes everything added from now on at once.
    void Dispose() {
        _disposed = true;
        Clear();
    }
    size_t Count() const { return _items.size(); }

private:
    std::vector<Disposable> _items;
    bool _disposed = false;
};

// `disposable.AddTo(composite)` in the game's idiom.
inline void AddTo(Disposable d, CompositeDisposable& composite) {
    composite.Add(std::move(d));
}

} // namespace Aeon::Rx
