/*
 * Lends out scene objects and takes them back for reuse instead of building new ones each time.
 * Get takes an idle instance or makes one, and Place resets its transform, attaches it and
 * activates it; Release deactivates, detaches and stores it again. The pool owns an instance while
 * it is idle; in use, the parent or scene owns it and the pool keeps a pointer with a lifetime
 * token.
 */
#include "engine/fx/ObjectPool.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

namespace Aeon::Fx {

ObjectPool::ObjectPool(Factory factory) : _factory(std::move(factory)) {}
ObjectPool::ObjectPool(ObjectPool&&) noexcept = default;
ObjectPool& ObjectPool::operator=(ObjectPool&&) noexcept = default;
ObjectPool::~ObjectPool() = default;

ObjectPool ObjectPool::FromPrefab(std::string relativePath) {
    return ObjectPool([path = std::move(relativePath)]() -> std::unique_ptr<SceneObject> {
        // Looked up on each build, so the pool itself can be created before a runtime exists.
        Runtime* runtime = Runtime::Current();
        if (!runtime) return nullptr;
        std::string error;
        auto built = PrefabLoader::Build(*runtime, path, error);
        if (!built) Log::Error("ObjectPool: cannot build " + path + ": " + error);
        return built;
    });
}

std::unique_ptr<SceneObject> ObjectPool::Make() {
    if (!_factory) return nullptr;
    auto object = _factory();
    if (!object) return nullptr;
    // The first instance is measured before anything has moved it; Place gives these values to
    // every instance handed out.
    if (!_template.known) {
        const Transform& t = object->GetTransform();
        _template = {t.LocalPosition(), t.LocalScale(), t.LocalRotationZ(), true};
    }
    // Idle instances wait inactive, so that giving one out enables it in the usual order.
    object->SetActive(false);
    return object;
}

// An instance can be destroyed along with its parent. Its entry must go before the list is counted
// or searched, or a new object at the same address could be taken for the old one.
void ObjectPool::Forget() const {
    std::erase_if(_inUse, [](const InUse& u) { return u.life.expired(); });
}

int ObjectPool::CountActive() const {
    Forget();
    return static_cast<int>(_inUse.size());
}

SceneObject* ObjectPool::Place(std::unique_ptr<SceneObject> object, SceneObject* parent) {
    Transform& t = object->GetTransform();
    t.SetLocalPosition(_template.position);
    t.SetLocalScale(_template.scale);
    t.SetLocalRotationZ(_template.rotation);
    SceneObject* placed = nullptr;
    if (parent) {
        placed = &parent->AddChild(std::move(object));
    } else {
        Runtime* runtime = Runtime::Current();
        Scene* scene = runtime ? runtime->ActiveScene() : nullptr;
        if (!scene) {
            Log::Error("ObjectPool: no active scene to place an instance in");
            // The instance goes back to the idle list instead of being destroyed, and the caller
            // gets null.
            _idle.push_back(std::move(object));
            return nullptr;
        }
        placed = &scene->AddRoot(std::move(object));
    }
    // Recorded before activation, so code that runs on enabling can already release the instance.
    _inUse.push_back({placed, placed->LifetimeToken()});
    placed->SetActive(true);
    return placed;
}

SceneObject* ObjectPool::Get(SceneObject& parent) {
    return Take(&parent);
}

SceneObject* ObjectPool::Get() {
    return Take(nullptr);
}

SceneObject* ObjectPool::Take(SceneObject* parent) {
    Forget();
    std::unique_ptr<SceneObject> object;
    if (!_idle.empty()) {
        object = std::move(_idle.back());
        _idle.pop_back();
    } else {
        object = Make();
    }
    return object ? Place(std::move(object), parent) : nullptr;
}

void ObjectPool::Release(SceneObject& object) {
    Forget();
    auto it = std::find_if(_inUse.begin(), _inUse.end(), [&](const InUse& u) { return u.object == &object; });
    if (it == _inUse.end()) {
        for (auto& idle : _idle) {
            if (idle.get() == &object) return; // already back
        }
        Log::Warning("ObjectPool: " + object.Path() + " is not an instance of this pool; it is left alone");
        return;
    }
    // Removed first, so a nested Release during deactivation finds no entry and does not detach
    // the object a second time.
    _inUse.erase(it);
    object.SetActive(false);
    std::unique_ptr<SceneObject> owned;
    if (SceneObject* parent = object.Parent()) {
        owned = parent->DetachChild(object);
    } else if (Scene* scene = object.GetScene()) {
        owned = scene->DetachRoot(object);
    }
    if (owned) _idle.push_back(std::move(owned));
}

void ObjectPool::Prewarm(int count) {
    Forget();
    while (CountAll() < count) {
        auto object = Make();
        // A failed build would fail to raise the count, so going on could loop forever.
        if (!object) return;
        _idle.push_back(std::move(object));
    }
}

void ObjectPool::Clear() {
    // Instances in use are untouched and can still be released into the pool later.
    _idle.clear();
}

} // namespace Aeon::Fx
