/*
 * Turns linear progress into eased progress with a formula for each ease, and finds an ease by its
 * name. The power eases share In, Out and InOut, and the other two bounces are mirrored from
 * OutBounce. Nothing here keeps state, so a result depends on the arguments alone.
 */
#include "engine/tween/Ease.h"

#include <array>
#include <cmath>
#include <utility>

namespace Aeon::Tween {
namespace {

constexpr float Pi = 3.14159265358979f;

float OutBounce(float t) {
    const float n = 7.5625f, d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

float Power(float t, int p) {
    float r = 1;
    for (int i = 0; i < p; ++i)
        r *= t;
    return r;
}

float In(float t, int p) {
    return Power(t, p);
}
float Out(float t, int p) {
    return 1 - Power(1 - t, p);
}
// Each half runs at double speed and half height, and they meet at 0.5. With p = 2, t = 0.25 gives
// 0.125 and t = 0.75 gives 0.875.
float InOut(float t, int p) {
    return t < 0.5f ? Power(2 * t, p) / 2 : 1 - Power(2 - 2 * t, p) / 2;
}

} // namespace

float Evaluate(Ease ease, float t, float s) {
    // Some formulas miss the ends: InExpo would give 2^-10, about 0.001, at t = 0. These two
    // returns make the ends exact.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::InSine:
        return 1 - std::cos(t * Pi / 2);
    case Ease::OutSine:
        return std::sin(t * Pi / 2);
    case Ease::InOutSine:
        return -(std::cos(Pi * t) - 1) / 2;
    case Ease::InQuad:
        return In(t, 2);
    case Ease::Unset:
    case Ease::OutQuad:
        return Out(t, 2);
    case Ease::InOutQuad:
        return InOut(t, 2);
    case Ease::InCubic:
        return In(t, 3);
    case Ease::OutCubic:
        return Out(t, 3);
    case Ease::InOutCubic:
        return InOut(t, 3);
    case Ease::InQuart:
        return In(t, 4);
    case Ease::OutQuart:
        return Out(t, 4);
    case Ease::InOutQuart:
        return InOut(t, 4);
    case Ease::InQuint:
        return In(t, 5);
    case Ease::OutQuint:
        return Out(t, 5);
    case Ease::InOutQuint:
        return InOut(t, 5);
    case Ease::InExpo:
        return std::pow(2.0f, 10 * t - 10);
    case Ease::OutExpo:
        return 1 - std::pow(2.0f, -10 * t);
    case Ease::InOutExpo:
        return t < 0.5f ? std::pow(2.0f, 20 * t - 10) / 2 : (2 - std::pow(2.0f, -20 * t + 10)) / 2;
    case Ease::InCirc:
        return 1 - std::sqrt(1 - t * t);
    case Ease::OutCirc:
        return std::sqrt(1 - (t - 1) * (t - 1));
    case Ease::InOutCirc:
        return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2 : (std::sqrt(1 - (-2 * t + 2) * (-2 * t + 2)) + 1) / 2;
    // Dips below 0 before it rises: with s = 1.70158, t = 0.5 gives about -0.088. Only the back
    // eases read s.
    case Ease::InBack:
        return (s + 1) * t * t * t - s * t * t;
    case Ease::OutBack: {
        const float u = t - 1;
        return 1 + (s + 1) * u * u * u + s * u * u;
    }
    case Ease::InOutBack: {
        // Both halves give 0.5 at t = 0.5 whatever k is, so another overshoot opens no jump in the
        // middle.
        const float k = s * 1.525f;
        return t < 0.5f ? (4 * t * t * ((k + 1) * 2 * t - k)) / 2
                        : ((2 * t - 2) * (2 * t - 2) * ((k + 1) * (2 * t - 2) + k) + 2) / 2;
    }
    case Ease::InElastic:
        return -std::pow(2.0f, 10 * t - 10) * std::sin((t * 10 - 10.75f) * (2 * Pi / 3));
    // A sine with a period of 0.3 under a swing that halves every 0.1: at t = 0.3 it is 0.125 * -1
    // + 1 = 0.875.
    case Ease::OutElastic:
        return std::pow(2.0f, -10 * t) * std::sin((t * 10 - 0.75f) * (2 * Pi / 3)) + 1;
    case Ease::InOutElastic: {
        const float c = 2 * Pi / 4.5f;
        return t < 0.5f ? -(std::pow(2.0f, 20 * t - 10) * std::sin((20 * t - 11.125f) * c)) / 2
                        : (std::pow(2.0f, -20 * t + 10) * std::sin((20 * t - 11.125f) * c)) / 2 + 1;
    }
    case Ease::InBounce:
        return 1 - OutBounce(1 - t);
    case Ease::OutBounce:
        return OutBounce(t);
    case Ease::InOutBounce:
        return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
    }
    return t;
}

// Matches the exact spelling, case included, and leaves out alone on failure. Unset has no entry,
// so its name is refused. A new ease needs a row here and a larger array size.
bool ParseEase(std::string_view name, Ease& out) {
    static constexpr std::array<std::pair<std::string_view, Ease>, 31> names{{
        {"Linear", Ease::Linear},           {"InSine", Ease::InSine},
        {"OutSine", Ease::OutSine},         {"InOutSine", Ease::InOutSine},
        {"InQuad", Ease::InQuad},           {"OutQuad", Ease::OutQuad},
        {"InOutQuad", Ease::InOutQuad},     {"InCubic", Ease::InCubic},
        {"OutCubic", Ease::OutCubic},       {"InOutCubic", Ease::InOutCubic},
        {"InQuart", Ease::InQuart},         {"OutQuart", Ease::OutQuart},
        {"InOutQuart", Ease::InOutQuart},   {"InQuint", Ease::InQuint},
        {"OutQuint", Ease::OutQuint},       {"InOutQuint", Ease::InOutQuint},
        {"InExpo", Ease::InExpo},           {"OutExpo", Ease::OutExpo},
        {"InOutExpo", Ease::InOutExpo},     {"InCirc", Ease::InCirc},
        {"OutCirc", Ease::OutCirc},         {"InOutCirc", Ease::InOutCirc},
        {"InBack", Ease::InBack},           {"OutBack", Ease::OutBack},
        {"InOutBack", Ease::InOutBack},     {"InElastic", Ease::InElastic},
        {"OutElastic", Ease::OutElastic},   {"InOutElastic", Ease::InOutElastic},
        {"InBounce", Ease::InBounce},       {"OutBounce", Ease::OutBounce},
        {"InOutBounce", Ease::InOutBounce},
    }};
    for (auto& [n, e] : names) {
        if (n == name) {
            out = e;
            return true;
        }
    }
    return false;
}

} // namespace Aeon::Tween
