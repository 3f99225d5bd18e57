#pragma once
#include "engine/input/Collider2D.h"

namespace Aeon {

// A circle of `_radius` world units around `_offset`; the object's larger scale axis scales the radius, so it stays
// round.
class CircleCollider2D : public Collider2D {
public:
    void Fields(FieldBinder& f) override;
    float Radius() const { return _radius; }
    void SetRadius(float radius) { _radius = radius; }
    bool OverlapPoint(Vec2 world) const override;

private:
    float _radius = 0.5f;
};

} // namespace Aeon
