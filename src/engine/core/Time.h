#pragma once
#include <cstdint>

namespace Aeon {

// The frame clock of the running frame loop. Scaled time is unscaled time times the time scale; a time scale of 0
// stands the game still while unscaled time (window fades, the main screen's tweens) goes on.
struct TimeState {
    double time = 0;         // scaled seconds since start
    double unscaledTime = 0; // real (or virtual) seconds since start
    float deltaTime = 0;     // scaled seconds of this frame
    float unscaledDeltaTime = 0;
    float timeScale = 1;
    int targetFrameRate = -1; // -1: as fast as the platform allows
    int64_t frameCount = 0;
    float fixedDeltaTime = 0.02f;
    double fixedAccumulator = 0;
};

class Time {
public:
    static float DeltaTime() { return State().deltaTime; }
    static float UnscaledDeltaTime() { return State().unscaledDeltaTime; }
    static double TimeSinceStart() { return State().time; }
    static double UnscaledTime() { return State().unscaledTime; }
    static float TimeScale() { return State().timeScale; }
    static void SetTimeScale(float scale) { State().timeScale = scale < 0 ? 0 : scale; }
    static float FixedDeltaTime() { return State().fixedDeltaTime; }
    static int FrameCount() { return static_cast<int>(State().frameCount); }
    static int TargetFrameRate() { return State().targetFrameRate; }
    static void SetTargetFrameRate(int fps) { State().targetFrameRate = fps; }

    // Read by every component that moves something each frame: kept inline, a call per read would cost more than
    // the read.
    static TimeState& State() { return s_state ? *s_state : s_fallback; }
    static void SetState(TimeState* state) { s_state = state; }

private:
    static inline TimeState* s_state = nullptr;
    static inline TimeState s_fallback;
};

} // namespace Aeon
