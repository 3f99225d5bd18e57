#include "engine/core/SceneObject.h"

#include <algorithm>

#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeName.h"

namespace Aeon {

// ---- Component ----

Component::Component() {
    ++s_population;
}

Component::~Component() {
    ++s_population;
    // The frame loop walks raw pointers; one freed mid-walk must be taken off its list.
    if (Runtime* runtime = Runtime::Current()) runtime->ForgetComponent(this);
}

Transform& Component::GetTransform() const {
    return _gameObject->GetTransform();
}

std::string Component::TypeName() const {
    return FullTypeName(typeid(*this));
}

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    Refresh();
}

void Component::Refresh() {
    if (_destroyed || !_gameObject) return;
    const bool objectActive = _gameObject->ActiveInHierarchy();
    if (objectActive && !_awoken) {
        _awoken = true;
        try {
            Awake();
        } catch (const std::exception& e) {
            Log::Exception(TypeName() + ".Awake: " + e.what());
        }
        // Awake may have deactivated the object or disabled this component.
        if (_destroyed || !_gameObject->ActiveInHierarchy()) return;
    }
    const bool shouldRun = objectActive && _enabled && _awoken;
    if (shouldRun == _live) return;
    _live = shouldRun;
    Scene::BumpLiveVersion();
    if (Runtime* runtime = Runtime::Current()) runtime->LiveChanged(*this);
    try {
        if (shouldRun)
            OnEnable();
        else
            OnDisable();
    } catch (const std::exception& e) {
        Log::Exception(TypeName() + (shouldRun ? ".OnEnable: " : ".OnDisable: ") + e.what());
    }
}

void Component::Destroyed() {
    if (_destroyed) return;
    if (_live) {
        _live = false;
        Scene::BumpLiveVersion();
        if (Runtime* runtime = Runtime::Current()) runtime->LiveChanged(*this);
        try {
            OnDisable();
        } catch (const std::exception& e) {
            Log::Exception(TypeName() + ".OnDisable: " + e.what());
        }
    }
    _destroyed = true;
    if (_awoken) {
        try {
            OnDestroy();
        } catch (const std::exception& e) {
            Log::Exception(TypeName() + ".OnDestroy: " + e.what());
        }
    }
}

// ---- Transform ----

namespace {
Vec3 Rotate(Vec3 v, float degrees) {
    if (degrees == 0) return v;
    const float r = degrees * 3.14159265358979f / 180.0f;
    const float c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}
} // namespace

void Transform::MarkLayoutDirty() {
    _layoutDirty = true;
    // A mark above means every transform above that one is marked as well: the layout clears a mark only once
    // nothing below it is left to place.
    for (Transform* t = Parent(); t && !t->_layoutBelowDirty; t = t->Parent())
        t->_layoutBelowDirty = true;
}

void Transform::Revalidate() const {
    const SceneObject* owner = GameObjectPtr();
    const Transform* parent = owner && owner->Parent() ? &owner->Parent()->GetTransform() : nullptr;
    uint64_t parentVersion = 0;
    if (parent) {
        parent->Validate();
        parentVersion = parent->_worldVersion;
    }
    if (_localSeen != _localVersion || _parentSeen != parentVersion) {
        const Affine2 local =
            Affine2::TRS({_localPosition.x, _localPosition.y}, _localRotationZ, {_localScale.x, _localScale.y});
        _localToWorld = parent ? parent->_localToWorld * local : local;
        _localSeen = _localVersion;
        _parentSeen = parentVersion;
        _worldVersion = ++s_worldStamps;
    }
    _checkedAt = s_changes;
}

Transform* Transform::Parent() const {
    SceneObject* p = GameObject().Parent();
    return p ? &p->GetTransform() : nullptr;
}

Vec3 Transform::TransformPoint(Vec3 local) const {
    const Vec3 scaled{local.x * _localScale.x, local.y * _localScale.y, local.z * _localScale.z};
    const Vec3 inParent = Rotate(scaled, _localRotationZ) + _localPosition;
    const Transform* parent = Parent();
    return parent ? parent->TransformPoint(inParent) : inParent;
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    const Transform* parent = Parent();
    const Vec3 inParent = parent ? parent->InverseTransformPoint(world) : world;
    const Vec3 unrotated = Rotate(inParent - _localPosition, -_localRotationZ);
    auto div = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
    return {div(unrotated.x, _localScale.x), div(unrotated.y, _localScale.y), div(unrotated.z, _localScale.z)};
}

Vec3 Transform::Position() const {
    const Transform* parent = Parent();
    return parent ? parent->TransformPoint(_localPosition) : _localPosition;
}

void Transform::SetPosition(Vec3 world) {
    const Transform* parent = Parent();
    SetLocalPosition(parent ? parent->InverseTransformPoint(world) : world);
}

Vec3 Transform::LossyScale() const {
    const Transform* parent = Parent();
    if (!parent) return _localScale;
    const Vec3 p = parent->LossyScale();
    return {p.x * _localScale.x, p.y * _localScale.y, p.z * _localScale.z};
}

float Transform::RotationZ() const {
    const Transform* parent = Parent();
    return parent ? parent->RotationZ() + _localRotationZ : _localRotationZ;
}

// ---- SceneObject ----

SceneObject::SceneObject(std::string name, bool active) : _name(std::move(name)), _activeSelf(active) {
    SetTransform(std::make_unique<Transform>());
}

SceneObject::~SceneObject() {
    // Watchers see the object gone before any of its parts is torn down.
    _lifetime.reset();
    // Children first, so that a child's OnDestroy can still see its parent.
    _children.clear();
    _components.clear();
}

std::weak_ptr<const void> SceneObject::LifetimeToken() const {
    if (!_lifetime) _lifetime = std::make_shared<const char>('\0');
    return _lifetime;
}

std::string SceneObject::Path() const {
    return _parent ? _parent->Path() + "/" + _name : _name;
}

Scene* SceneObject::GetScene() const {
    const SceneObject* o = this;
    while (o->_parent)
        o = o->_parent;
    return o->_scene;
}

bool SceneObject::ActiveInHierarchy() const {
    const SceneObject* o = this;
    for (; o; o = o->_parent) {
        if (!o->_activeSelf || o->_pendingDestroy) return false;
        if (!o->_parent) break;
    }
    return o && o->_scene && o->_scene->IsLoaded();
}

void SceneObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    _activeSelf = active;
    if (active && _transform) _transform->MarkLayoutDirty();
    RefreshSubtree();
}

void SceneObject::RefreshEach(const std::vector<std::unique_ptr<SceneObject>>& list) {
    // A callback may add, move or remove objects of this very list while one of them is refreshed (a popup that
    // moves itself to the front, a manager that leaves for the persistent scene). Each object visited by this walk
    // carries its stamp; when the list changed under the walk, it starts over and skips the stamped ones, so none is
    // skipped. Visiting one again after another walk touched it is harmless: refreshing is idempotent.
    static uint64_t walks = 0;
    const uint64_t walk = ++walks;
    for (size_t i = 0; i < list.size(); ++i) {
        SceneObject* o = list[i].get();
        if (o->_walk == walk) continue;
        o->_walk = walk;
        o->RefreshSubtree();
        if (i >= list.size() || list[i].get() != o) i = static_cast<size_t>(-1); // start over
    }
}

void SceneObject::RefreshSubtree() {
    // Index loop: a callback may add components while we walk.
    for (size_t i = 0; i < _components.size(); ++i)
        _components[i]->Refresh();
    RefreshEach(_children);
}

SceneObject* SceneObject::Find(std::string_view path) const {
    const SceneObject* node = this;
    while (!path.empty() && node) {
        if (path.front() == '/') {
            path.remove_prefix(1);
            continue;
        }
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (part == ".") continue;
        const SceneObject* next = nullptr;
        for (auto& c : node->_children) {
            if (c->_name == part) {
                next = c.get();
                break;
            }
        }
        node = next;
    }
    return const_cast<SceneObject*>(node);
}

SceneObject& SceneObject::AddChild(std::unique_ptr<SceneObject> child) {
    if (!child) throw ArgumentNullException("child");
    child->_parent = this;
    child->_scene = nullptr;
    child->_transform->Changed(); // a new parent: a new place in the world
    SceneObject& ref = *child;
    _children.push_back(std::move(child));
    Scene::BumpShapeVersion();
    ref.RefreshSubtree();
    return ref;
}

SceneObject& SceneObject::CreateChild(std::string name, bool active) {
    return AddChild(std::make_unique<SceneObject>(std::move(name), active));
}

std::unique_ptr<SceneObject> SceneObject::DetachChild(SceneObject& child) {
    auto it = std::find_if(_children.begin(), _children.end(), [&](auto& c) { return c.get() == &child; });
    if (it == _children.end()) return nullptr;
    std::unique_ptr<SceneObject> out = std::move(*it);
    _children.erase(it);
    Scene::BumpShapeVersion();
    out->_parent = nullptr;
    out->_transform->Changed();
    out->RefreshSubtree(); // no longer in a scene: running components are disabled
    return out;
}

int SceneObject::GetSiblingIndex() const {
    auto indexIn = [this](const std::vector<std::unique_ptr<SceneObject>>& list) {
        for (size_t i = 0; i < list.size(); ++i) {
            if (list[i].get() == this) return static_cast<int>(i);
        }
        return 0;
    };
    if (_parent) return indexIn(_parent->_children);
    return _scene ? indexIn(_scene->_roots) : 0;
}

void SceneObject::SetSiblingIndex(int index) {
    std::vector<std::unique_ptr<SceneObject>>* list = _parent  ? &_parent->_children
                                                      : _scene ? &_scene->_roots
                                                               : nullptr;
    if (!list || list->empty()) return;
    const int from = GetSiblingIndex();
    const int to = std::clamp(index, 0, static_cast<int>(list->size()) - 1);
    if (from == to) return;
    auto moving = std::move((*list)[static_cast<size_t>(from)]);
    list->erase(list->begin() + from);
    list->insert(list->begin() + to, std::move(moving));
    // The order of things drawn and hit by the pointer follows the tree: whoever caches it must rebuild.
    Scene::BumpLiveVersion();
    Scene::BumpShapeVersion();
}

void SceneObject::SetAsLastSibling() {
    SetSiblingIndex(1 << 30);
}

Component& SceneObject::AttachComponent(std::unique_ptr<Component> component) {
    if (!component) throw ArgumentNullException("component");
    component->_gameObject = this;
    Component& ref = *component;
    _components.push_back(std::move(component));
    ref.Refresh();
    return ref;
}

void SceneObject::SetTransform(std::unique_ptr<Transform> t) {
    t->_gameObject = this;
    // A new transform has no map yet; the maps below it were made from the old one and are worked out afresh.
    for (auto& child : _children)
        child->_transform->Changed();
    if (_transform) {
        t->SetLocalPosition(_transform->LocalPosition());
        t->SetLocalScale(_transform->LocalScale());
        t->SetLocalRotationZ(_transform->LocalRotationZ());
        for (auto& c : _components) {
            if (c.get() == _transform) {
                _transform = t.get();
                c = std::move(t);
                return;
            }
        }
    }
    _transform = t.get();
    _components.insert(_components.begin(), std::move(t));
}

void SceneObject::DestroyComponents() {
    for (size_t i = 0; i < _components.size(); ++i)
        _components[i]->Destroyed();
    for (size_t i = 0; i < _children.size(); ++i)
        _children[i]->DestroyComponents();
}

} // namespace Aeon
