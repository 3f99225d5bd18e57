#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/Errors.h"

namespace Aeon {
namespace {
uint64_t g_liveVersion = 1;
uint64_t g_shapeVersion = 1;

void CollectLiveIn(const SceneObject& o, std::vector<Component*>& out, bool frameCallsOnly) {
    if (!o.ActiveSelf() || o.IsPendingDestroy()) return;
    for (auto& c : o.Components()) {
        if (c->IsActiveAndEnabled() && (!frameCallsOnly || c->WantsFrameCalls())) out.push_back(c.get());
    }
    for (auto& child : o.Children())
        CollectLiveIn(*child, out, frameCallsOnly);
}
} // namespace

uint64_t Scene::LiveVersion() {
    return g_liveVersion;
}
void Scene::BumpLiveVersion() {
    ++g_liveVersion;
}
uint64_t Scene::ShapeVersion() {
    return g_shapeVersion;
}
void Scene::BumpShapeVersion() {
    ++g_shapeVersion;
}

Scene::Scene(std::string name) : _name(std::move(name)) {}

Scene::~Scene() {
    if (_loaded) SetLoaded(false);
    _roots.clear();
}

SceneObject& Scene::AddRoot(std::unique_ptr<SceneObject> root) {
    if (!root) throw ArgumentNullException("root");
    root->_parent = nullptr;
    root->SetSceneRoot(this);
    SceneObject& ref = *root;
    _roots.push_back(std::move(root));
    BumpShapeVersion();
    if (_loaded) ref.RefreshSubtree();
    return ref;
}

SceneObject& Scene::CreateRoot(std::string name, bool active) {
    return AddRoot(std::make_unique<SceneObject>(std::move(name), active));
}

std::unique_ptr<SceneObject> Scene::DetachRoot(SceneObject& root) {
    auto it = std::find_if(_roots.begin(), _roots.end(), [&](auto& r) { return r.get() == &root; });
    if (it == _roots.end()) return nullptr;
    std::unique_ptr<SceneObject> out = std::move(*it);
    _roots.erase(it);
    BumpShapeVersion();
    out->SetSceneRoot(nullptr);
    out->RefreshSubtree();
    return out;
}

void Scene::MoveRootTo(SceneObject& root, Scene& other) {
    auto it = std::find_if(_roots.begin(), _roots.end(), [&](auto& r) { return r.get() == &root; });
    if (it == _roots.end() || &other == this) return;
    std::unique_ptr<SceneObject> moved = std::move(*it);
    _roots.erase(it);
    BumpShapeVersion();
    // No refresh on the way out: between two loaded scenes nothing changes for the components, and a manager
    // that keeps itself across loads must not lose its subscriptions. Joining refreshes, which wakes the tree when
    // it comes from a scene that was not loaded yet.
    other.AddRoot(std::move(moved));
}

SceneObject* Scene::Find(std::string_view path) const {
    while (!path.empty() && path.front() == '/')
        path.remove_prefix(1);
    const size_t slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    for (auto& r : _roots) {
        if (r->Name() == first) return slash == std::string_view::npos ? r.get() : r->Find(path.substr(slash + 1));
    }
    return nullptr;
}

namespace {
bool IsInSubtree(const SceneObject* o, const SceneObject& top) {
    for (; o; o = o->Parent()) {
        if (o == &top) return true;
    }
    return false;
}
} // namespace

void Scene::Destroy(SceneObject& object) {
    // An object of another scene goes through its own scene, so that it is really freed.
    if (Scene* own = object.GetScene(); own && own != this) return own->Destroy(object);
    // An object whose ancestor is already on its way goes with that ancestor (a component cleaning up its children
    // from OnDestroy must not queue objects that are about to be freed).
    for (const SceneObject* o = &object; o; o = o->Parent()) {
        if (o->_pendingDestroy) return;
    }
    object._pendingDestroy = true;
    _pendingDestroy.push_back(&object);
    // Objects on their way out are no longer walked: the lists kept by tree position leave them out from now on.
    BumpShapeVersion();
}

void Scene::DestroyImmediate(SceneObject& object) {
    if (Scene* own = object.GetScene(); own && own != this) return own->DestroyImmediate(object);
    object._pendingDestroy = true;
    object.DestroyComponents();
    // Nothing of the freed subtree may stay queued.
    std::erase_if(_pendingDestroy, [&](SceneObject* o) { return IsInSubtree(o, object); });
    if (SceneObject* parent = object.Parent()) {
        parent->DetachChild(object).reset();
    } else {
        DetachRoot(object).reset();
    }
    BumpLiveVersion();
}

void Scene::FlushDestroyed() {
    while (!_pendingDestroy.empty()) {
        std::vector<SceneObject*> batch;
        batch.swap(_pendingDestroy);
        // Decide before freeing anything: an object whose ancestor is in the same batch goes with that ancestor.
        std::vector<SceneObject*> tops;
        for (SceneObject* o : batch) {
            bool ancestorInBatch = false;
            for (SceneObject* p = o->Parent(); p && !ancestorInBatch; p = p->Parent())
                ancestorInBatch = std::find(batch.begin(), batch.end(), p) != batch.end();
            if (!ancestorInBatch) tops.push_back(o);
        }
        for (SceneObject* o : tops)
            o->DestroyComponents();
        for (SceneObject* o : tops) {
            if (SceneObject* parent = o->Parent())
                parent->DetachChild(*o).reset();
            else
                DetachRoot(*o).reset();
        }
        BumpLiveVersion();
    }
}

void Scene::SetLoaded(bool loaded) {
    if (_loaded == loaded) return;
    _loaded = loaded;
    BumpShapeVersion();
    if (loaded) {
        // A root may leave for the persistent scene from its own Awake; the walk must not skip the next one.
        SceneObject::RefreshEach(_roots);
    } else {
        for (size_t i = 0; i < _roots.size(); ++i)
            _roots[i]->DestroyComponents();
    }
    BumpLiveVersion();
}

void Scene::CollectLive(std::vector<Component*>& out, bool frameCallsOnly) const {
    for (auto& r : _roots)
        CollectLiveIn(*r, out, frameCallsOnly);
}

} // namespace Aeon
