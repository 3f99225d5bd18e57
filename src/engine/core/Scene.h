#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"

namespace Aeon {

class Runtime;

// A named tree of scene objects. Objects of a loaded scene are live: their components get the engine's callbacks.
class Scene {
public:
    explicit Scene(std::string name);
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    const std::string& Name() const { return _name; }
    bool IsLoaded() const { return _loaded; }

    // Adds a root; its components start their callbacks if the scene is loaded.
    SceneObject& AddRoot(std::unique_ptr<SceneObject> root);
    SceneObject& CreateRoot(std::string name, bool active = true);
    std::unique_ptr<SceneObject> DetachRoot(SceneObject& root);
    // Hands a root over to another scene; when both are loaded its components hear nothing.
    void MoveRootTo(SceneObject& root, Scene& other);
    const std::vector<std::unique_ptr<SceneObject>>& Roots() const { return _roots; }
    // "Root/Child" from the scene's top.
    SceneObject* Find(std::string_view path) const;

    // Active components of a type, in tree order.
    template <typename T> std::vector<T*> FindObjectsOfType() const {
        std::vector<T*> out;
        for (auto& r : _roots)
            r->CollectInChildren(out, false);
        return out;
    }
    template <typename T> T* FindObjectOfType() const {
        auto all = FindObjectsOfType<T>();
        return all.empty() ? nullptr : all.front();
    }

    // Marks the object for destruction at the end of the frame (disabled, then destroyed, then freed). Destroying
    // an object twice, or one whose ancestor is already marked, changes nothing.
    void Destroy(SceneObject& object);
    // Disables, destroys and frees at once; never call it on an object whose callback is running.
    void DestroyImmediate(SceneObject& object);
    void FlushDestroyed();

    // Loading makes every object live in tree order; unloading disables, then destroys, every object.
    void SetLoaded(bool loaded);

    // Increments whenever some component starts or stops being live: the frame loop rebuilds its update list then.
    static uint64_t LiveVersion();
    static void BumpLiveVersion();
    // Increments whenever the shape of a tree changes (an object added, removed or moved among its siblings, a scene
    // loaded or unloaded): orders kept by tree position are worked out again then.
    static uint64_t ShapeVersion();
    static void BumpShapeVersion();

    // The live components in tree order; only those that take frame calls when asked (the frame loop's list).
    void CollectLive(std::vector<Component*>& out, bool frameCallsOnly = false) const;

private:
    friend class SceneObject;
    std::string _name;
    bool _loaded = false;
    std::vector<std::unique_ptr<SceneObject>> _roots;
    std::vector<SceneObject*> _pendingDestroy;
};

} // namespace Aeon
