#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/KeyCode.h"

namespace Aeon {

enum class TouchPhase { Began, Moved, Stationary, Ended };

// A finger on the screen, or the mouse while its button is held (on the desktop the mouse is the first finger).
struct Touch {
    int fingerId = 0;
    Vec2 position;      // screen pixels
    Vec2 deltaPosition; // since the last frame
    TouchPhase phase = TouchPhase::Began;
};

// The frame's view of keys and touches, kept by the input system.
struct InputState {
    static constexpr int KeyCount = static_cast<int>(KeyCode::Count);
    std::array<bool, KeyCount> held{};
    std::array<bool, KeyCount> wentDown{};
    std::array<bool, KeyCount> wentUp{};
    std::vector<Touch> touches;
    bool multiTouch = true;
    Vec2 pointerPosition;
};

// Per-frame key and touch queries for components, answered from the running input system (no input system: nothing
// is pressed). Like Time, this is the one place the state is reached from anywhere.
class Input {
public:
    // True in the frame in which the key went down (Escape is also the back button).
    static bool GetKeyDown(KeyCode key);
    static bool GetKey(KeyCode key);
    static bool GetKeyUp(KeyCode key);

    static int TouchCount();
    static Touch GetTouch(int index);
    // The last place a pointer was seen, in screen pixels.
    static Vec2 PointerPosition();

    // With multi-touch off only the first finger counts; the others are ignored until it lifts.
    static bool MultiTouchEnabled();
    static void SetMultiTouchEnabled(bool enabled);

    static void SetState(InputState* state);
    static InputState* CurrentState();
};

} // namespace Aeon
