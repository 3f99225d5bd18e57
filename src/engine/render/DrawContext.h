#pragma once
#include "engine/render/Geometry.h"
#include "engine/render/Renderer.h"

namespace Aeon {

class Camera;
class Transform;

// What a drawable needs for one frame: the backend and, for the world, the camera's mapping to the screen.
struct DrawContext {
    Renderer& renderer;
    const Camera* camera = nullptr; // null: no camera, so nothing of the world is drawn
    Affine2 worldToScreen;          // world units to screen pixels
    float pixelsPerUnit = 1;        // screen pixels per world unit
};

// Draws the part `source` (texture raster pixels; empty: all of it) of `texture` (null: solid colour) over the
// local rectangle `local`, which `toScreen` places on the screen (canvas pixels, y up). Handles rotation, mirroring
// and non-uniform scale; skips what lies wholly off the screen.
void DrawMapped(Renderer& renderer, const Texture* texture, RectF source, RectF local, const Affine2& toScreen,
                Color color, bool flipX = false, bool flipY = false);

// The local-to-world map of a transform (scale, then rotation, then position, up the parents).
Affine2 LocalToWorld(const Transform& transform);

} // namespace Aeon
