#pragma once
#include <string_view>

namespace Aeon::Tween {

// The shape of a tween's progress over one loop. `Unset` means the library default (OutQuad unless the tween
// manager was told otherwise).
enum class Ease {
    Unset,
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

// How far the back eases pull past their ends by default.
inline constexpr float DefaultOvershoot = 1.70158f;

// The eased progress for a linear progress t in 0..1. Exactly 0 at t <= 0 and exactly 1 at t >= 1 for every ease,
// so a finished tween lands on its end value; between, back and elastic eases leave 0..1 on purpose.
// `Unset` evaluates as OutQuad.
float Evaluate(Ease ease, float t, float overshoot = DefaultOvershoot);

// "OutBack" -> Ease::OutBack; false when the name is not an ease (the text of data files).
bool ParseEase(std::string_view name, Ease& out);

} // namespace Aeon::Tween
