#pragma once
#include <cmath>
#include <limits>

#include "engine/core/Math.h"

namespace Aeon {

// Critically damped smoothing towards a moving target: each call moves `current` one frame of `deltaTime`
// seconds towards `target`, reaching it in about `smoothTime` seconds without overshooting, and keeps the running
// `velocity` between calls. `maxSpeed` caps the speed (units per second); infinite by default.
inline Vec3 SmoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float deltaTime,
                       float maxSpeed = std::numeric_limits<float>::infinity()) {
    if (deltaTime <= 0) return current;
    smoothTime = smoothTime < 0.0001f ? 0.0001f : smoothTime;
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    Vec3 change = current - target;
    const Vec3 originalTarget = target;
    const float maxChange = maxSpeed * smoothTime;
    const float length = change.Length();
    if (std::isfinite(maxChange) && length > maxChange && length > 0) change = change * (maxChange / length);
    target = current - change;
    const Vec3 temp = (velocity + change * omega) * deltaTime;
    velocity = (velocity - temp * omega) * decay;
    Vec3 output = target + (change + temp) * decay;
    // Never past the target: land on it and take the velocity that did so.
    const Vec3 toTarget = originalTarget - current;
    const Vec3 past = output - originalTarget;
    if (toTarget.x * past.x + toTarget.y * past.y + toTarget.z * past.z > 0) {
        output = originalTarget;
        velocity = (output - originalTarget) * (1.0f / deltaTime);
    }
    return output;
}

} // namespace Aeon
