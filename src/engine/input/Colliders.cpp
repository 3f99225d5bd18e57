/*
 * Hit tests for the box and circle colliders. The box brings the world point into local space,
 * while the circle takes its centre and radius out to world space.
 */
#include <algorithm>
#include <cmath>

#include "engine/core/FieldBinder.h"
#include "engine/core/Transform.h"
#include "engine/input/BoxCollider2D.h"
#include "engine/input/CircleCollider2D.h"

namespace Aeon {

void BoxCollider2D::Fields(FieldBinder& f) {
    f("_size", _size);
    f("_offset", _offset);
}

bool BoxCollider2D::OverlapPoint(Vec2 world) const {
    const Vec3 s = GetTransform().LossyScale();
    if (s.x == 0 || s.y == 0) return false; // collapsed to nothing
    // The object's own z is passed in so that the point lies in the object's plane.
    const Vec3 local = GetTransform().InverseTransformPoint({world.x, world.y, GetTransform().Position().z});
    // The edges count as inside: a unit box without offset accepts local x from -0.5 to 0.5.
    return std::fabs(local.x - _offset.x) <= _size.x * 0.5f && std::fabs(local.y - _offset.y) <= _size.y * 0.5f;
}

void CircleCollider2D::Fields(FieldBinder& f) {
    f("_radius", _radius);
    f("_offset", _offset);
}

bool CircleCollider2D::OverlapPoint(Vec2 world) const {
    const Transform& t = GetTransform();
    const Vec3 centre = t.TransformPoint({_offset.x, _offset.y, 0});
    const Vec3 s = t.LossyScale();
    const float r = _radius * std::max(std::fabs(s.x), std::fabs(s.y));
    const float dx = world.x - centre.x, dy = world.y - centre.y;
    return dx * dx + dy * dy <= r * r;
}

} // namespace Aeon
