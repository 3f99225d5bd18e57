/*
 * Keeps the running components that pass a filter in tree order, doing the work only when the list
 * is asked for. Changed and Forget merely take notes; Items then either walks both scenes again
 * through Rebuild or places each noted component by binary search on its TreeKey. The two ways
 * must agree on the order, so the keys follow the same sequence as the walk.
 */
#include "engine/core/LiveList.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

namespace Aeon {
namespace {

// Where a component stands in a list's order: its scene, its object's place in the tree, its place on the object.
struct TreeKey {
    uint32_t scene = 0;
    uint32_t object = 0;
    uint32_t component = 0;
    bool operator<(const TreeKey& o) const {
        if (scene != o.scene) return scene < o.scene;
        if (object != o.object) return object < o.object;
        return component < o.component;
    }
};

// An inactive or dying object hides its whole subtree, because the return comes before the
// children. An object's own components come before those of its children.
template <typename Fn> void CollectIn(const SceneObject& o, Fn& accept) {
    if (!o.ActiveSelf() || o.IsPendingDestroy()) return;
    for (auto& c : o.Components())
        accept(c.get());
    for (auto& child : o.Children())
        CollectIn(*child, accept);
}

} // namespace

LiveList::LiveList(Runtime& runtime, Filter filter, Order order) : _runtime(runtime), _filter(filter), _order(order) {
    _items.reserve(256);
    _pending.reserve(64);
    _runtime.AddLiveList(*this);
}

LiveList::~LiveList() {
    _runtime.RemoveLiveList(*this);
}

void LiveList::Reset() {
    ++_version;
    _items.clear();
    _pending.clear();
    _shape = 0;
    _holes = false;
}

void LiveList::Changed(Component& component) {
    // A list that will walk the scenes anyway needs no news.
    if (_shape != Scene::ShapeVersion() || !_filter(component)) return;
    // The same component may be queued twice, which does no harm: Items looks at its state at that
    // time, not at what was reported.
    _pending.push_back(&component);
}

void LiveList::Forget(const Component* component) {
    for (auto& c : _items) {
        if (c == component) {
            // Set to null instead of erased, so that a caller in the middle of walking the list
            // keeps its positions.
            c = nullptr;
            _holes = true;
        }
    }
    for (auto& c : _pending) {
        if (c == component) c = nullptr;
    }
}

void LiveList::Rebuild() {
    ++_version;
    _items.clear();
    _pending.clear();
    _holes = false;
    auto accept = [this](Component* c) {
        if (c->IsActiveAndEnabled() && _filter(*c)) _items.push_back(c);
    };
    Scene* active = _runtime.ActiveScene();
    Scene& persistent = _runtime.PersistentScene();
    auto walk = [&accept](const Scene* scene) {
        if (!scene || !scene->IsLoaded()) return;
        for (auto& root : scene->Roots())
            CollectIn(*root, accept);
    };
    if (_order == Order::PersistentFirst) {
        walk(&persistent);
        walk(active);
    } else {
        walk(active);
        walk(&persistent);
    }
    _shape = Scene::ShapeVersion();
}

const std::vector<Component*>& LiveList::Items() {
    // A new shape, or so many changes at once (a scene coming up) that one walk is cheaper than the searches.
    if (_shape != Scene::ShapeVersion() || _pending.size() > 64 + _items.size() / 4) {
        Rebuild();
        return _items;
    }
    // The gaps must be closed before the search below, which reads every item it probes.
    if (_holes) {
        std::erase(_items, nullptr);
        ++_version;
        _holes = false;
    }
    if (_pending.empty()) return _items;
    // The keys are read from numbers stored on the objects, so these must be current before keyOf
    // is used.
    _runtime.NumberTrees();
    const bool persistentFirst = _order == Order::PersistentFirst;
    auto keyOf = [&](const Component& c, TreeKey& key) {
        const SceneObject* o = c.GameObjectPtr();
        if (!o || o->_treeEpoch != _runtime.TreeEpoch()) return false; // in neither of the runtime's scenes
        // With PersistentFirst a persistent object compares true with true and gets 0; with
        // ActiveSceneFirst it compares true with false and gets 1.
        key.scene = o->_treeInPersistent == persistentFirst ? 0 : 1;
        key.object = o->_treeOrder;
        const auto& all = o->Components();
        key.component = 0;
        while (key.component < all.size() && all[key.component].get() != &c)
            ++key.component;
        return true;
    };
    for (Component* c : _pending) {
        if (!c) continue;
        TreeKey key;
        if (!keyOf(*c, key)) continue;
        auto at = std::lower_bound(_items.begin(), _items.end(), key, [&](Component* item, const TreeKey& k) {
            TreeKey itemKey;
            keyOf(*item, itemKey);
            return itemKey < k;
        });
        // A component already listed has the very key searched for, so the search lands on it.
        const bool present = at != _items.end() && *at == c;
        // The present state decides: a component that started and stopped again between two calls
        // changes nothing, and the version stays.
        const bool running = c->IsActiveAndEnabled() && !c->GameObject().IsPendingDestroy();
        if (running && !present) {
            _items.insert(at, c);
            ++_version;
        } else if (!running && present) {
            _items.erase(at);
            ++_version;
        }
    }
    _pending.clear();
    return _items;
}

} // namespace Aeon
