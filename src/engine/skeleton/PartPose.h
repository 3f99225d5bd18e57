#pragma once
#include <string_view>

#include "engine/core/Math.h"

namespace Aeon::Skeletal {

// One part as the renderer draws it this frame, in the skeleton object's local space and world units: the
// picture's pivot sits at `offset`, and the picture (`size` before scaling) turns and scales about it. The
// skeleton's flip is folded in (a negative scale mirrors the picture), and so is its tint, with the part's opacity
// in the alpha. The sprite view stays valid until the skeleton's skin changes. Screen previews that lay out in
// reference pixels multiply lengths by the asset's PixelsPerUnit().
struct PartPose {
    int part = -1;
    std::string_view sprite;
    Vec2 offset{};
    Vec2 scale{1, 1};
    float rotation = 0; // degrees, counter-clockwise
    Vec2 size{};
    Vec2 pivot{0.5f, 0.5f}; // 0..1 from the picture's bottom left
    Color color{};
    int order = 0; // position in the drawing order, 0 first
};

} // namespace Aeon::Skeletal
