/*
 * Tests a world point against a circle in world space, moving the centre out through the transform
 * and scaling the radius there.
 */
#include "engine/input/CircleCollider2D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/FieldBinder.h"
#include "engine/core/Transform.h"

namespace Aeon {

void CircleCollider2D::Fields(FieldBinder& f) {
    f("_radius", _radius);
    f("_offset", _offset);
}

bool CircleCollider2D::OverlapPoint(Vec2 world) const {
    const Transform& t = GetTransform();
    const Vec3 centre = t.TransformPoint({_offset.x, _offset.y, 0});
    const Vec3 s = t.LossyScale();
    // Absolute values keep a mirrored object's radius positive: radius 0.5 at scale (2, -3) gives
    // 1.5.
    const float r = _radius * std::max(std::fabs(s.x), std::fabs(s.y));
    const float dx = world.x - centre.x, dy = world.y - centre.y;
    return dx * dx + dy * dy <= r * r;
}

} // namespace Aeon
