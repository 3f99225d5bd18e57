#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Geometry.h"

namespace Aeon {

// The world camera: orthographic, looking at the world from its transform's position, showing `OrthographicSize`
// world units above and below its centre over the full screen height. Screen points are canvas pixels (origin
// lower-left, y up); viewport points run 0..1 over the screen.
class Camera : public Component {
public:
    const Camera* AsCamera() const override { return this; }
    void Fields(FieldBinder& f) override;

    // Half the visible world height, in world units.
    float OrthographicSize() const { return _orthographicSize; }
    void SetOrthographicSize(float size) { _orthographicSize = size > 0.001f ? size : 0.001f; }
    Color BackgroundColor() const { return _backgroundColor; }
    void SetBackgroundColor(Color c) { _backgroundColor = c; }

    // Width over height of the screen.
    static float Aspect();
    // Screen pixels per world unit.
    float PixelsPerUnit() const;
    // The world rectangle the camera shows.
    RectF ViewRect() const;
    // World units (x, y) to screen pixels.
    Affine2 WorldToScreenMatrix() const;

    // z of a screen point is the distance in front of the camera, as a world point's z minus the camera's.
    Vec3 WorldToScreenPoint(Vec3 world) const;
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    Vec3 WorldToViewportPoint(Vec3 world) const;
    Vec3 ViewportToWorldPoint(Vec3 viewport) const;

private:
    float _orthographicSize = 5;
    Color _backgroundColor{0.55f, 0.78f, 0.93f, 1};
};

} // namespace Aeon
