/*
 * Tests a world point against a rectangle by taking the point into the object's local space, where
 * the sides stay axis-aligned however the object is turned.
 */
#include "engine/input/BoxCollider2D.h"

#include <cmath>

#include "engine/core/FieldBinder.h"
#include "engine/core/Transform.h"

namespace Aeon {

void BoxCollider2D::Fields(FieldBinder& f) {
    f("_size", _size);
    f("_offset", _offset);
}

bool BoxCollider2D::OverlapPoint(Vec2 world) const {
    const Vec3 s = GetTransform().LossyScale();
    if (s.x == 0 || s.y == 0) return false; // collapsed to nothing
    // At scale 2, a point 0.9 right of a unit box's centre becomes 0.45 locally, within the 0.5
    // half-width.
    const Vec3 local = GetTransform().InverseTransformPoint({world.x, world.y, GetTransform().Position().z});
    return std::fabs(local.x - _offset.x) <= _size.x * 0.5f && std::fabs(local.y - _offset.y) <= _size.y * 0.5f;
}

} // namespace Aeon
