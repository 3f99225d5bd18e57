/*
 * Turns taps, drags and the back key into queued input events, running a frame after each so that
 * the input system sees them one by one.
 */
#include "tests/support/engine/InputScript.h"

#include <algorithm>
#include <cmath>

namespace Aeon::Testing {

InputScript::InputScript(EngineTestRuntime& runtime)
    : _runtime(runtime), _system(InputSystem::Install(runtime.Engine(), _queue)) {}

InputScript::~InputScript() = default;

void InputScript::Tap(Vec2 at, int pointer) {
    Down(at, pointer);
    _runtime.Frames(1);
    Up(at, pointer);
    _runtime.Frames(1);
}

void InputScript::Drag(Vec2 from, Vec2 to, double seconds, int pointer) {
    Down(from, pointer);
    _runtime.Frames(1);
    // At least one step, so a drag of 0 seconds still moves. 0.1 s gives 6 steps, and 8 frames
    // with the down and up.
    const int steps = std::max(1, static_cast<int>(std::lround(seconds / EngineTestRuntime::FrameSeconds)));
    for (int i = 1; i <= steps; ++i) {
        // Counting from 1 makes the last t exactly 1, so the final move lands on the end point.
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        Move(from + (to - from) * t, pointer);
        _runtime.Frames(1);
    }
    Up(to, pointer);
    _runtime.Frames(1);
}

void InputScript::PressBack() {
    _queue.KeyDown(KeyCode::Escape);
    _runtime.Frames(1);
    _queue.KeyUp(KeyCode::Escape);
    _runtime.Frames(1);
}

} // namespace Aeon::Testing
