/*
 * Keeps a vector and tells observers about each structural change through three subjects, one per
 * kind of change. The mutating methods alter the vector first and send the event afterwards, so a
 * subscriber that reads the collection sees the new state. Events carry their own copies of the
 * elements. Subscribing replays nothing, so a view that needs the existing elements reads them
 * itself.
 */
#pragma once
#include <vector>

#include "engine/rx/Observable.h"

namespace Aeon::Rx {

template <typename T> struct CollectionAddEvent {
    int index;
    T value;
};
template <typename T> struct CollectionRemoveEvent {
    int index;
    T value;
};
template <typename T> struct CollectionReplaceEvent {
    int index;
    T oldValue;
    T newValue;
};

// An ordered list that notifies additions, removals and replacements.
template <typename T> class ReactiveCollection {
public:
    ReactiveCollection() = default;
    ReactiveCollection(const ReactiveCollection&) = delete;
    ReactiveCollection& operator=(const ReactiveCollection&) = delete;

    int Count() const { return static_cast<int>(_items.size()); }
    const T& operator[](int index) const { return _items.at(static_cast<size_t>(index)); }
    // Writing through this reference, or through the mutable iterators, notifies nobody; Replace
    // does.
    T& operator[](int index) { return _items.at(static_cast<size_t>(index)); }
    auto begin() const { return _items.begin(); }
    auto end() const { return _items.end(); }
    auto begin() { return _items.begin(); }
    auto end() { return _items.end(); }
    const std::vector<T>& Items() const { return _items; }

    void Add(T value) {
        _items.push_back(std::move(value));
        const int index = Count() - 1;
        _onAdd.OnNext({index, _items.back()});
    }
    void Insert(int index, T value) {
        // The index may run from 0 to Count(), where Count() appends; later elements move up by
        // one.
        _items.insert(_items.begin() + index, std::move(value));
        _onAdd.OnNext({index, _items[static_cast<size_t>(index)]});
    }
    void RemoveAt(int index) {
        // An index out of range throws here, before the list changes or anyone is told.
        T removed = std::move(_items.at(static_cast<size_t>(index)));
        _items.erase(_items.begin() + index);
        _onRemove.OnNext({index, removed});
    }
    bool Remove(const T& value) {
        for (int i = 0; i < Count(); ++i) {
            if (_items[static_cast<size_t>(i)] == value) {
                RemoveAt(i);
                return true;
            }
        }
        return false;
    }
    void Replace(int index, T value) {
        // There is no equality test: replacing an element with an equal one still notifies.
        T old = std::move(_items.at(static_cast<size_t>(index)));
        _items[static_cast<size_t>(index)] = std::move(value);
        _onReplace.OnNext({index, old, _items[static_cast<size_t>(index)]});
    }
    // Removes every element from the end, each notified as a removal.
    void Clear() {
        // Three elements are reported with indexes 2, 1, 0. An element that a subscriber adds
        // meanwhile is removed too.
        while (!_items.empty())
            RemoveAt(Count() - 1);
    }

    Observable<CollectionAddEvent<T>> ObserveAdd() const { return _onAdd.AsObservable(); }
    Observable<CollectionRemoveEvent<T>> ObserveRemove() const { return _onRemove.AsObservable(); }
    Observable<CollectionReplaceEvent<T>> ObserveReplace() const { return _onReplace.AsObservable(); }

private:
    std::vector<T> _items;
    Subject<CollectionAddEvent<T>> _onAdd;
    Subject<CollectionRemoveEvent<T>> _onRemove;
    Subject<CollectionReplaceEvent<T>> _onReplace;
};

} // namespace Aeon::Rx
