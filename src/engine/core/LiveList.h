#pragma once
#include <cstdint>
#include <vector>

namespace Aeon {

class Component;
class Runtime;

// The running components of one kind (those a filter accepts), in tree order, kept current as components start and
// stop rather than found again by walking the scenes: switching one object on or off costs a binary search instead
// of a walk over every object. Only a change of the trees' shape (an object added, removed or moved among its
// siblings, a scene loaded) makes the list walk the scenes again. Every component type is covered without asking:
// the engine reports each start and stop to every list.
class LiveList {
public:
    using Filter = bool (*)(const Component& component);
    // Which scene comes first in the order: the frame loop runs the persistent objects first, drawing and the
    // pointer take the active scene first.
    enum class Order { PersistentFirst, ActiveSceneFirst };

    LiveList(Runtime& runtime, Filter filter, Order order);
    LiveList(const LiveList&) = delete;
    LiveList& operator=(const LiveList&) = delete;
    ~LiveList();

    // Brings the list up to date and returns it. While the caller walks it, entries of components that stop are
    // still there (check IsActiveAndEnabled) and entries of components that are freed turn null; those that start
    // join at the next call.
    const std::vector<Component*>& Items();
    // Drops everything and walks the scenes at the next call (a scene is being replaced).
    void Reset();
    // Changes whenever Items() changed what it holds or where: who keeps places in the list keeps them while this
    // stays.
    uint64_t Version() const { return _version; }

private:
    friend class Runtime;
    // A component accepted by the filter started or stopped running.
    void Changed(Component& component);
    void Forget(const Component* component);
    void Rebuild();

    Runtime& _runtime;
    Filter _filter;
    Order _order;
    std::vector<Component*> _items;
    std::vector<Component*> _pending;
    uint64_t _shape = 0; // the trees' shape the list was walked for; 0: never
    bool _holes = false;
    uint64_t _version = 1;
};

} // namespace Aeon
