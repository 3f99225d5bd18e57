/*
 * Computes the uniform fit of a canvas in a window and converts points between the two, flipping y
 * because the window counts downwards and the canvas upwards.
 */
#include "engine/render/Letterbox.h"

#include <algorithm>

namespace Aeon {

Letterbox Letterbox::Fit(float windowWidth, float windowHeight, float canvasWidth, float canvasHeight) {
    Letterbox l;
    l.canvasWidth = canvasWidth;
    l.canvasHeight = canvasHeight;
    // A degenerate size keeps scale 1 and no offsets, so WindowToScreen never divides by zero.
    if (windowWidth <= 0 || windowHeight <= 0 || canvasWidth <= 0 || canvasHeight <= 0) return l;
    // The tighter side decides: 1600 by 900 in 1920 by 1200 gives min(1.2, 1.33) = 1.2 and bars of
    // 60 above and below.
    l.scale = std::min(windowWidth / canvasWidth, windowHeight / canvasHeight);
    l.offsetX = (windowWidth - canvasWidth * l.scale) * 0.5f;
    l.offsetY = (windowHeight - canvasHeight * l.scale) * 0.5f;
    return l;
}

Vec2 Letterbox::WindowToScreen(Vec2 window) const {
    const float x = (window.x - offsetX) / scale;
    const float yDown = (window.y - offsetY) / scale;
    return {x, canvasHeight - yDown};
}

Vec2 Letterbox::ScreenToWindow(Vec2 screen) const {
    return {offsetX + screen.x * scale, offsetY + (canvasHeight - screen.y) * scale};
}

bool Letterbox::InsideCanvas(Vec2 window) const {
    return Viewport().Contains(window);
}

} // namespace Aeon
