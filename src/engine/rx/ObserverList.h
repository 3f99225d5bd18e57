#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/rx/Disposable.h"

namespace Aeon::Rx {

// The ordered subscriber list behind subjects, values and commands.
//
// Delivery rules that the game depends on: subscribers are called in subscription order; one removed during a
// delivery is still called in that delivery; one added during a delivery is first called by the next one. Nested
// deliveries take their own snapshot. Delivering allocates nothing: slots live in stable storage and removed ones are
// compacted only once no delivery is running.
template <typename... Args> class ObserverList : public std::enable_shared_from_this<ObserverList<Args...>> {
public:
    using Fn = std::function<void(Args...)>;

    // Returns a handle that removes the subscriber; disposing it after the list is gone does nothing.
    Disposable Add(Fn fn) {
        if (!fn) return {};
        auto slot = std::make_unique<Slot>();
        slot->id = ++_nextId;
        slot->addedAt = _serial;
        slot->fn = std::move(fn);
        const uint64_t id = slot->id;
        _slots.push_back(std::move(slot));
        std::weak_ptr<ObserverList> weak = this->shared_from_this();
        return Disposable([weak, id] {
            if (auto list = weak.lock()) list->Remove(id);
        });
    }

    void Remove(uint64_t id) {
        for (auto& s : _slots) {
            if (s->id == id && s->removedAt == 0) {
                s->removedAt = _serial == 0 ? 1 : _serial;
                s->removed = true;
                break;
            }
        }
        if (_depth == 0) Compact();
    }

    template <typename... A> void Deliver(A&&... args) {
        // A subscriber may destroy the owner of this list (a window closed by its own button's command): the list
        // stays alive until the delivery is over, and the delivery stops there, since the remaining subscribers
        // may belong to what was destroyed and the value they would get may be gone with the owner.
        const std::shared_ptr<ObserverList> keepAlive = this->shared_from_this();
        const uint64_t serial = ++_serial;
        const size_t count = _slots.size();
        ++_depth;
        struct DepthGuard {
            ObserverList* list;
            ~DepthGuard() {
                if (--list->_depth == 0) list->Compact();
            }
        } guard{this};
        for (size_t i = 0; i < count && !_abandoned; ++i) {
            Slot* s = _slots[i].get();
            if (s->addedAt >= serial) continue;                // added during this delivery
            if (s->removed && s->removedAt < serial) continue; // removed before this delivery began
            s->fn(args...);
        }
    }

    size_t Count() const {
        size_t n = 0;
        for (auto& s : _slots)
            n += s->removed ? 0 : 1;
        return n;
    }
    // The owner is being destroyed: a delivery in progress ends after the current subscriber.
    void Abandon() { _abandoned = true; }

    void Clear() {
        for (auto& s : _slots) {
            if (!s->removed) {
                s->removed = true;
                s->removedAt = _serial == 0 ? 1 : _serial;
            }
        }
        if (_depth == 0) Compact();
    }

private:
    struct Slot {
        uint64_t id = 0;
        uint64_t addedAt = 0;
        uint64_t removedAt = 0;
        bool removed = false;
        Fn fn;
    };

    void Compact() {
        std::erase_if(_slots, [](const std::unique_ptr<Slot>& s) { return s->removed; });
    }

    std::vector<std::unique_ptr<Slot>> _slots;
    uint64_t _nextId = 0;
    uint64_t _serial = 0;
    int _depth = 0;
    bool _abandoned = false;
};

} // namespace Aeon::Rx
