#pragma once
#include <memory>

#include "engine/core/Math.h"
#include "engine/input/InputQueue.h"
#include "engine/input/InputSystem.h"
#include "tests/support/engine/EngineTestRuntime.h"

namespace Aeon::Testing {

// Plays the player's fingers and keys into a test runtime, in screen coordinates (canvas pixels of the 720 x 1280
// screen, origin lower-left, y up). Each helper runs the frames it needs: a tap is a finger down in one frame and up
// in the next; a drag moves one step per frame.
class InputScript {
public:
    explicit InputScript(EngineTestRuntime& runtime);
    ~InputScript();

    InputQueue& Queue() { return _queue; }
    InputSystem& System() { return *_system; }

    void Tap(Vec2 at, int pointer = 1);
    void Tap(float x, float y) { Tap(Vec2{x, y}); }
    // Down at `from`, then a straight line to `to` over `seconds` of frames, then up at `to`.
    void Drag(Vec2 from, Vec2 to, double seconds, int pointer = 1);
    // The back key (Escape, a phone's back button) down for one frame, then up.
    void PressBack();

    // Single events, delivered by the next frame.
    void Down(Vec2 at, int pointer = 1) { _queue.PointerDown(pointer, at); }
    void Move(Vec2 to, int pointer = 1) { _queue.PointerMove(pointer, to); }
    void Up(Vec2 at, int pointer = 1) { _queue.PointerUp(pointer, at); }

private:
    EngineTestRuntime& _runtime;
    InputQueue _queue;
    std::unique_ptr<InputSystem> _system;
};

} // namespace Aeon::Testing
