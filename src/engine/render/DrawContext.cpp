/*
 * Reduces an affine map and a local rectangle to one rotated, possibly mirrored quad. DrawMapped
 * takes the scales out of the map, drops what cannot be seen, then flips y, since the map gives y
 * up while the quad's target runs top-down. LocalToWorld supplies the object's half of such a map.
 */
#include "engine/render/DrawContext.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/render/Screen.h"

namespace Aeon {

void DrawMapped(Renderer& renderer, const Texture* texture, RectF source, RectF local, const Affine2& m, Color color,
                bool flipX, bool flipY) {
    if (local.w <= 0 || local.h <= 0 || color.a <= 0) return;
    const float sx = m.ScaleX();
    if (sx <= 0) return;
    const float sy = m.Determinant() / sx; // signed: below zero the local y axis is mirrored
    const float w = local.w * sx, h = local.h * std::fabs(sy);
    if (w <= 0 || h <= 0) return;
    const Vec2 centre = m.Apply(local.Center());
    // Half the diagonal covers the rectangle at any rotation: 30 by 40 pixels reach 25 from the
    // centre.
    const float reach = 0.5f * std::sqrt(w * w + h * h);
    if (centre.x + reach < 0 || centre.x - reach > Screen::Width || centre.y + reach < 0 ||
        centre.y - reach > Screen::Height)
        return;
    Quad q;
    q.texture = texture;
    q.source = source;
    q.dest = {centre.x - w * 0.5f, (Screen::Height - centre.y) - h * 0.5f, w, h};
    // Counter-clockwise in the world is clockwise-negative on a top-down target.
    const float angle = std::atan2(m.b, m.a) * 180.0f / 3.14159265358979f;
    q.rotation = std::fabs(angle) < 1e-4f ? 0.0f : -angle;
    q.flipX = flipX;
    // A mirroring map and a requested flipY cancel out.
    q.flipY = flipY != (sy < 0);
    q.color = color;
    renderer.DrawQuad(q);
}

Affine2 LocalToWorld(const Transform& t) {
    return t.LocalToWorldMatrix();
}

} // namespace Aeon
