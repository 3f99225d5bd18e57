#pragma once

namespace Aeon {

// The logical screen: a phone-portrait canvas of 720 x 1280 reference pixels, whatever the window or device. Screen
// coordinates are canvas pixels with the origin at the lower-left corner and y growing upwards; every backend maps
// them onto its own target (a letterboxed window, an offscreen picture).
struct Screen {
    static constexpr int Width = 720;
    static constexpr int Height = 1280;
};

} // namespace Aeon
