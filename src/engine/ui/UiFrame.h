#pragma once
#include "engine/render/Geometry.h"

namespace Aeon {

// Where a screen element is this frame: its rectangle in its own space (origin at its pivot) and the map from that
// space to the screen. `rootScale` is the canvas's own pixels-to-screen scale (1 on a screen canvas), the scale at
// which text and images are rasterized whatever the element's own scale tweens do.
struct UiFrame {
    Affine2 toScreen;
    RectF rect;
    float rootScale = 1;
};

} // namespace Aeon
