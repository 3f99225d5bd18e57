#pragma once
#include "engine/core/Math.h"
#include "engine/render/Geometry.h"

namespace Aeon {

// Fits the logical canvas into a window of another shape: scaled uniformly as large as it goes and centred, with
// bars on the two sides that are too long.
struct Letterbox {
    float scale = 1;   // window pixels per canvas pixel
    float offsetX = 0; // left bar, window pixels
    float offsetY = 0; // top bar, window pixels
    float canvasWidth = 0, canvasHeight = 0;

    static Letterbox Fit(float windowWidth, float windowHeight, float canvasWidth, float canvasHeight);

    // The canvas area inside the window (window pixels, origin top-left).
    RectF Viewport() const { return {offsetX, offsetY, canvasWidth * scale, canvasHeight * scale}; }
    // A window point (origin top-left, y down) to screen coordinates (canvas pixels, origin lower-left, y up).
    Vec2 WindowToScreen(Vec2 window) const;
    Vec2 ScreenToWindow(Vec2 screen) const;
    bool InsideCanvas(Vec2 window) const;
};

} // namespace Aeon
