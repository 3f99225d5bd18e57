#pragma once
#include <list>
#include <vector>

#include "engine/rx/ReactiveCollection.h"

namespace Orvane::Common::Extensions {

// Walks index 0, 1, ... while the index is below the current count, reading the count again before each step, so
// an element appended by the action is visited too. The action gets its own copy of the element: an append may
// move the list's storage while the action still reads what it was handed.
struct IListExtension {
    template <typename T, typename F> static void ForEach(std::vector<T>& list, F action) {
        for (size_t i = 0; i < list.size(); ++i) {
            const T item = list[i];
            action(item);
        }
    }
};

struct ObservableCollectionExtensions {
    template <typename T, typename F> static void ForEach(Aeon::Rx::ReactiveCollection<T>& collection, F action) {
        for (int i = 0; i < collection.Count(); ++i) {
            const T item = collection[i];
            action(item);
        }
    }
};

// First to last; the action must not add to or remove from the list.
struct ILinkedListExtension {
    template <typename T, typename F> static void ForEach(std::list<T>& list, F action) {
        for (auto& item : list)
            action(item);
    }
    template <typename T, typename F> static void ForEach(const std::list<T>& list, F action) {
        for (const auto& item : list)
            action(item);
    }
};

} // namespace Orvane::Common::Extensions
