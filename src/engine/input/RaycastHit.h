#pragma once
#include <vector>

#include "engine/core/Math.h"

namespace Aeon {

class SceneObject;
class Camera;

// Something under the pointer. Hits are ordered the way things are drawn, topmost first: screen canvases above the
// world, then by sorting layer, sorting order, tree order and, inside a canvas, drawing order.
struct RaycastHit {
    SceneObject* object = nullptr;
    bool overlay = false; // on a screen canvas, above the whole world
    int sortingLayer = 0;
    int sortingOrder = 0;
    int treeIndex = 0; // place in tree order of what draws it (a canvas, for its elements)
    int depth = 0;     // drawing order inside a canvas
    Vec2 screenPosition;
    Vec3 worldPosition;

    // Drawn above `other`.
    bool Above(const RaycastHit& other) const {
        if (overlay != other.overlay) return overlay;
        if (sortingLayer != other.sortingLayer) return sortingLayer > other.sortingLayer;
        if (sortingOrder != other.sortingOrder) return sortingOrder > other.sortingOrder;
        if (treeIndex != other.treeIndex) return treeIndex > other.treeIndex;
        return depth > other.depth;
    }
};

// The question a raycaster answers.
struct RaycastQuery {
    Vec2 screen;
    const Camera* camera = nullptr; // the world camera, for raycasters placed in the world
    int treeIndex = 0;              // the raycaster's own place in tree order
};

// A component that finds its screen elements under the pointer (a canvas). The input system asks every running
// one, and the world colliders, and takes the topmost hit.
class IPointerRaycaster {
public:
    virtual ~IPointerRaycaster() = default;
    virtual void Raycast(const RaycastQuery& query, std::vector<RaycastHit>& out) = 0;
};

} // namespace Aeon
