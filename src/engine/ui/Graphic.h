#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UiFrame.h"

namespace Aeon {

class RectTransform;

// A screen element that draws something in its rectangle (an image, a text). Its colour is multiplied by the
// transition tint that a button puts on it and by the alpha of the canvas groups above it.
class Graphic : public Component {
public:
    Color GetColor() const { return _color; }
    void SetColor(Color c) { _color = c; }
    float Alpha() const { return _color.a; }
    void SetAlpha(float a) { _color.a = a; }
    // Whether the pointer can hit it.
    bool RaycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool v) { _raycastTarget = v; }
    // The colour multiplier of a button's state (normal, pressed, disabled).
    Color TransitionTint() const { return _tint; }
    void SetTransitionTint(Color c) { _tint = c; }

    RectTransform* GetRectTransform() const;

    virtual void DrawGraphic(Renderer& renderer, const UiFrame& frame, float groupAlpha) = 0;
    // Whether a screen point falls in its rectangle.
    bool HitTest(const UiFrame& frame, Vec2 screen) const;

protected:
    void GraphicFields(FieldBinder& f);
    // Its colour as drawn now.
    Color DrawColor(float groupAlpha) const;

    Color _color = Color::White();
    bool _raycastTarget = true;
    Color _tint = Color::White();
};

} // namespace Aeon
