#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/KeyCode.h"

namespace Aeon {

// One thing the player did, in screen coordinates (canvas pixels, origin lower-left, y up).
struct InputEvent {
    enum class Type { PointerDown, PointerMove, PointerUp, KeyDown, KeyUp, Quit };
    Type type = Type::PointerMove;
    int pointerId = 0; // 0 the mouse; touches from 1
    Vec2 position;
    KeyCode key = KeyCode::None;
};

// What happened since the last frame, in order. The desktop shell fills it from window events and tests fill it
// directly; the input system empties it at the start of every frame.
class InputQueue {
public:
    InputQueue() { _events.reserve(64); }

    void PointerDown(int pointerId, Vec2 screen) { Push({InputEvent::Type::PointerDown, pointerId, screen}); }
    void PointerMove(int pointerId, Vec2 screen) { Push({InputEvent::Type::PointerMove, pointerId, screen}); }
    void PointerUp(int pointerId, Vec2 screen) { Push({InputEvent::Type::PointerUp, pointerId, screen}); }
    void KeyDown(KeyCode key) { Push({InputEvent::Type::KeyDown, 0, {}, key}); }
    void KeyUp(KeyCode key) { Push({InputEvent::Type::KeyUp, 0, {}, key}); }
    // The window's close box: the game quits (saving) at the end of the frame.
    void Quit() { Push({InputEvent::Type::Quit}); }

    void Push(const InputEvent& e) { _events.push_back(e); }
    bool Empty() const { return _events.empty(); }
    size_t Size() const { return _events.size(); }
    // Moves everything queued into `out` (emptied first); both keep their storage.
    void TakeAll(std::vector<InputEvent>& out) {
        out.clear();
        out.swap(_events);
    }

private:
    std::vector<InputEvent> _events;
};

} // namespace Aeon
