/*
 * Converts points between world units, screen pixels and viewport fractions for an orthographic
 * camera. The conversions share one scale, pixels per unit, and place the camera's position at the
 * centre of the screen. Only the position of the transform is used, so its rotation and scale do
 * not affect the view.
 */
#include "engine/render/Camera.h"

#include "engine/core/FieldBinder.h"
#include "engine/core/Transform.h"
#include "engine/render/Screen.h"

namespace Aeon {

void Camera::Fields(FieldBinder& f) {
    f("_orthographicSize", _orthographicSize);
    f("_backgroundColor", _backgroundColor);
    // Passes the bound value through the setter, so that it is treated like one set from code.
    SetOrthographicSize(_orthographicSize);
}

float Camera::Aspect() {
    return static_cast<float>(Screen::Width) / static_cast<float>(Screen::Height);
}

float Camera::PixelsPerUnit() const {
    // The size is half the view's height: 1080 pixels at size 5 give 1080 / 10 = 108 pixels per
    // unit.
    return static_cast<float>(Screen::Height) / (2.0f * _orthographicSize);
}

RectF Camera::ViewRect() const {
    const Vec3 c = GetTransform().Position();
    const float h = 2.0f * _orthographicSize, w = h * Aspect();
    return {c.x - w * 0.5f, c.y - h * 0.5f, w, h};
}

Affine2 Camera::WorldToScreenMatrix() const {
    const Vec3 c = GetTransform().Position();
    const float s = PixelsPerUnit();
    return {s, 0, 0, s, Screen::Width * 0.5f - c.x * s, Screen::Height * 0.5f - c.y * s};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    const Vec3 c = GetTransform().Position();
    const Vec2 p = WorldToScreenMatrix().Apply({world.x, world.y});
    return {p.x, p.y, world.z - c.z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    const Vec3 c = GetTransform().Position();
    const float s = PixelsPerUnit();
    // Undoes WorldToScreenPoint, where z is the depth relative to the camera, so the camera's z is
    // added back.
    return {c.x + (screen.x - Screen::Width * 0.5f) / s, c.y + (screen.y - Screen::Height * 0.5f) / s, c.z + screen.z};
}

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
    const Vec3 p = WorldToScreenPoint(world);
    return {p.x / Screen::Width, p.y / Screen::Height, p.z};
}

Vec3 Camera::ViewportToWorldPoint(Vec3 viewport) const {
    return ScreenToWorldPoint({viewport.x * Screen::Width, viewport.y * Screen::Height, viewport.z});
}

} // namespace Aeon
