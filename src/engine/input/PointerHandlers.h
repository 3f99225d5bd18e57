#pragma once
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/input/PointerEventData.h"

namespace Aeon {

// Pointer events reach the components that implement these on the object under the pointer, or on the nearest of
// its parents that has one.
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& e) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& e) = 0;
};
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& e) = 0;
};
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& e) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& e) = 0;
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& e) = 0;
};

namespace PointerEvents {

// Whether a running component of `object` implements H.
template <typename H> bool Handles(const SceneObject& object) {
    for (auto& c : object.Components()) {
        if (c->IsActiveAndEnabled() && dynamic_cast<H*>(c.get())) return true;
    }
    return false;
}

// The object itself or its nearest parent that handles H; null when none does.
template <typename H> SceneObject* FindHandler(SceneObject* from) {
    for (SceneObject* o = from; o; o = o->Parent()) {
        if (Handles<H>(*o)) return o;
    }
    return nullptr;
}

// Calls `call(handler)` on every running component of `target` that implements H. False when none did.
template <typename H, typename Call> bool Execute(SceneObject* target, Call&& call) {
    if (!target) return false;
    bool any = false;
    const auto& components = target->Components();
    for (size_t i = 0; i < components.size(); ++i) {
        Component* c = components[i].get();
        if (!c->IsActiveAndEnabled()) continue;
        auto* h = dynamic_cast<H*>(c);
        if (!h) continue;
        any = true;
        try {
            call(*h);
        } catch (const std::exception& ex) {
            Log::Exception(c->TypeName() + " pointer handler: " + ex.what());
        }
    }
    return any;
}

// Finds the handler from `from` upwards and calls it there; the object that handled it, or null.
template <typename H, typename Call> SceneObject* ExecuteHierarchy(SceneObject* from, Call&& call) {
    SceneObject* target = FindHandler<H>(from);
    if (target) Execute<H>(target, call);
    return target;
}

} // namespace PointerEvents
} // namespace Aeon
