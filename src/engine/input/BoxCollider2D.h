#pragma once
#include "engine/input/Collider2D.h"

namespace Aeon {

// A rectangle of `_size` world units (before the object's scale) centred on `_offset`.
class BoxCollider2D : public Collider2D {
public:
    void Fields(FieldBinder& f) override;
    Vec2 Size() const { return _size; }
    void SetSize(Vec2 size) { _size = size; }
    bool OverlapPoint(Vec2 world) const override;

private:
    Vec2 _size{1, 1};
};

} // namespace Aeon
