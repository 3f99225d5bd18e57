#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Aeon {

// A world shape the pointer can hit, in its object's local space (moved, scaled and turned with the object).
class Collider2D : public Component {
public:
    Vec2 Offset() const { return _offset; }
    void SetOffset(Vec2 offset) { _offset = offset; }
    // Whether the world point lies inside the shape.
    virtual bool OverlapPoint(Vec2 world) const = 0;

protected:
    Vec2 _offset{0, 0};
};

} // namespace Aeon
