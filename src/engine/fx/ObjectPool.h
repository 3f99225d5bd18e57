#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace Aeon {
class SceneObject;
}

namespace Aeon::Fx {

// Reusable instances of one template, for short-lived effects (tap effects, tutorial hands and bubbles): Get
// hands out an idle instance, or makes one when none is idle; Release takes it back. Idle instances are inactive
// and belong to the pool, outside every scene; an instance in use belongs to the parent it was given, so one
// destroyed with its parent is simply forgotten. Instances come out with the template's own local transform; the
// caller places them from there.
class ObjectPool {
public:
    using Factory = std::function<std::unique_ptr<SceneObject>()>;

    explicit ObjectPool(Factory factory);
    // Instances built from a prefab file under the resources folder ("Windows/TutorialHand.json"); a file that
    // cannot be built logs an error and Get gives null.
    static ObjectPool FromPrefab(std::string relativePath);

    ObjectPool(ObjectPool&&) noexcept;
    ObjectPool& operator=(ObjectPool&&) noexcept;
    ~ObjectPool();

    // An instance as the last child of `parent`, activated (its components enabled). Null when none can be made.
    SceneObject* Get(SceneObject& parent);
    // The same as a root of the active scene.
    SceneObject* Get();
    // Deactivates an instance of this pool and keeps it for reuse. Releasing an idle instance does nothing; an
    // object of another pool is refused with a warning.
    void Release(SceneObject& object);
    // Makes idle instances until the pool holds `count` in all.
    void Prewarm(int count);
    // Frees the idle instances.
    void Clear();

    int CountAll() const { return CountActive() + CountInactive(); }
    int CountActive() const;
    int CountInactive() const { return static_cast<int>(_idle.size()); }

private:
    struct InUse {
        SceneObject* object;
        std::weak_ptr<const void> life;
    };
    struct Template {
        Vec3 position{};
        Vec3 scale{1, 1, 1};
        float rotation = 0;
        bool known = false;
    };
    std::unique_ptr<SceneObject> Make();
    // An idle instance, or a new one, placed under `parent` (at the top of the scene without one) and switched on.
    SceneObject* Take(SceneObject* parent);
    SceneObject* Place(std::unique_ptr<SceneObject> object, SceneObject* parent);
    void Forget() const;

    Factory _factory;
    Template _template;
    std::vector<std::unique_ptr<SceneObject>> _idle;
    mutable std::vector<InUse> _inUse;
};

} // namespace Aeon::Fx
