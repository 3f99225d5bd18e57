#pragma once
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

namespace Aeon::SceneWalk {

// Visits every object active in the hierarchy, in tree order (parents before children, siblings in order): the
// active scene's objects, then those that survive scene loads. `fn(object, index)` gets the object's place in that
// order, which is also the order in which things are drawn.
template <typename Fn> void VisitLive(const SceneObject& object, int& index, Fn& fn) {
    if (!object.ActiveSelf() || object.IsPendingDestroy()) return;
    fn(object, index++);
    for (auto& child : object.Children())
        VisitLive(*child, index, fn);
}

template <typename Fn> void ForEachLiveObject(Runtime& runtime, Fn&& fn) {
    int index = 0;
    if (Scene* scene = runtime.ActiveScene(); scene && scene->IsLoaded()) {
        for (auto& root : scene->Roots())
            VisitLive(*root, index, fn);
    }
    Scene& persistent = runtime.PersistentScene();
    if (persistent.IsLoaded()) {
        for (auto& root : persistent.Roots())
            VisitLive(*root, index, fn);
    }
}

} // namespace Aeon::SceneWalk
