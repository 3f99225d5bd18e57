#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace Aeon {

class Scene;

// A node of a scene: a name, a parent, ordered children, the active flag, a transform and owned components.
// It is active in the hierarchy when it and all its ancestors are active and it belongs to a loaded scene.
class SceneObject {
public:
    explicit SceneObject(std::string name, bool active = true);
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;
    ~SceneObject();

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    // "Root/Child/Leaf", from the top of its tree.
    std::string Path() const;

    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const;
    // Activating a subtree enables its components in tree order (parent before children, components in order);
    // deactivating disables them in the same order.
    void SetActive(bool active);

    SceneObject* Parent() const { return _parent; }
    Scene* GetScene() const;
    const std::vector<std::unique_ptr<SceneObject>>& Children() const { return _children; }
    int ChildCount() const { return static_cast<int>(_children.size()); }
    SceneObject* Child(int index) const { return _children.at(static_cast<size_t>(index)).get(); }
    // A descendant by a path of child names ("Houses/Left"); "" or "." is this object.
    SceneObject* Find(std::string_view path) const;

    SceneObject& AddChild(std::unique_ptr<SceneObject> child);
    SceneObject& CreateChild(std::string name, bool active = true);
    // Detaches a child and hands it over; its components are disabled if they were running.
    std::unique_ptr<SceneObject> DetachChild(SceneObject& child);

    // The place among the parent's children (or the scene's roots); later siblings are drawn above earlier ones.
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling() { SetSiblingIndex(0); }

    Transform& GetTransform() const { return *_transform; }

    template <typename T, typename... Args> T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        c->SetWantsFrameCalls(HasFrameCalls<T>());
        c->SetWantsFixedCalls(HasFixedCalls<T>());
        T& ref = *c;
        AttachComponent(std::move(c));
        return ref;
    }
    Component& AttachComponent(std::unique_ptr<Component> component);
    // Replaces the transform, keeping its position (screen elements switch to a rect transform).
    template <typename T> T& ReplaceTransform() {
        auto t = std::make_unique<T>();
        T& ref = *t;
        SetTransform(std::move(t));
        return ref;
    }
    Transform& ReplaceTransform(std::unique_ptr<Transform> transform) {
        Transform& ref = *transform;
        SetTransform(std::move(transform));
        return ref;
    }

    const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

    template <typename T> T* GetComponent() const {
        for (auto& c : _components) {
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        }
        return nullptr;
    }
    template <typename T> std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : _components) {
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        }
        return out;
    }
    // This object first, then its ancestors.
    template <typename T> T* GetComponentInParent() const {
        for (const SceneObject* o = this; o; o = o->_parent) {
            if (auto* t = o->GetComponent<T>()) return t;
        }
        return nullptr;
    }
    // This object and its descendants in tree order; inactive ones only when asked.
    template <typename T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren(out, includeInactive);
        return out;
    }
    template <typename T> void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !ActiveInHierarchy()) return;
        for (auto& c : _components) {
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        }
        for (auto& child : _children)
            child->CollectInChildren(out, includeInactive);
    }

    bool DontDestroyOnLoad() const { return _dontDestroyOnLoad; }
    void SetDontDestroyOnLoad(bool keep) { _dontDestroyOnLoad = keep; }
    bool IsPendingDestroy() const { return _pendingDestroy; }

    // Expires when this object is freed. Engine services that keep an object across frames (tweens, pools) hold one
    // beside the raw pointer and check it before every use. Made on first request, so objects nobody watches pay
    // nothing.
    std::weak_ptr<const void> LifetimeToken() const;

private:
    friend class Scene;
    friend class Component;
    friend class Runtime;
    friend class LiveList;
    void SetTransform(std::unique_ptr<Transform> t);
    // Calls the due callbacks of every component of the subtree, in tree order.
    void RefreshSubtree();
    static void RefreshEach(const std::vector<std::unique_ptr<SceneObject>>& list);
    void DestroyComponents();
    void SetSceneRoot(Scene* scene) { _scene = scene; }

    std::string _name;
    bool _activeSelf = true;
    bool _dontDestroyOnLoad = false;
    bool _pendingDestroy = false;
    uint64_t _walk = 0; // the refresh walk that visited this object last
    // The place in the runtime's trees (pre-order, each scene from 0) as of its numbering `_treeEpoch`.
    uint64_t _treeEpoch = 0;
    uint32_t _treeOrder = 0;
    bool _treeInPersistent = false;
    SceneObject* _parent = nullptr;
    Scene* _scene = nullptr; // set on roots only
    Transform* _transform = nullptr;
    std::vector<std::unique_ptr<Component>> _components;
    std::vector<std::unique_ptr<SceneObject>> _children;
    mutable std::shared_ptr<const void> _lifetime;
};

template <typename T> T* Component::GetComponent() const {
    return _gameObject->GetComponent<T>();
}
template <typename T> T* Component::GetComponentInParent() const {
    return _gameObject->GetComponentInParent<T>();
}
template <typename T> std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return _gameObject->GetComponentsInChildren<T>(includeInactive);
}

} // namespace Aeon
