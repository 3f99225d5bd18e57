/*
 * Binds the fields that graphics share and works out their hits and drawn colour.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/FieldBinder.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Geometry.h"
#include "engine/ui/RectTransform.h"

namespace Aeon {

void Graphic::GraphicFields(FieldBinder& f) {
    f("_color", _color);
    f("_raycastTarget", _raycastTarget);
}

RectTransform* Graphic::GetRectTransform() const {
    return dynamic_cast<RectTransform*>(&GetTransform());
}

// The screen point is taken back into local space, so rotated or scaled rectangles are tested by
// their true outline; empty or non-invertible ones are not hit.
bool Graphic::HitTest(const UiFrame& frame, Vec2 screen) const {
    if (frame.rect.w <= 0 || frame.rect.h <= 0) return false;
    Affine2 inv;
    if (!frame.toScreen.Invert(inv)) return false;
    return frame.rect.Contains(inv.Apply(screen));
}

Color Graphic::DrawColor(float groupAlpha) const {
    return WithAlpha(Tinted(_color, _tint), groupAlpha);
}

} // namespace Aeon
