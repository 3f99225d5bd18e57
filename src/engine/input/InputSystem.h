#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/input/Input.h"
#include "engine/input/InputQueue.h"
#include "engine/input/PointerEventData.h"
#include "engine/input/RaycastHit.h"

namespace Aeon {

class Runtime;
class Camera;
class Collider2D;
class SceneObject;

// Turns the queued input into the frame's key and touch state and into pointer events, in the input phase of every
// frame. A pointer that goes down is raycast (screen canvases first, topmost drawn first; then world colliders by
// sorting) and the hit object, or its nearest parent with a handler, hears the down; releasing it over the same
// click handler is a click. Travelling past the drag threshold (in screen pixels) starts a drag instead and the
// click is off. Escape (the back button) is a key like any other; the quit event asks the runtime to quit.
class InputSystem {
public:
    static constexpr float DefaultDragThreshold = 10;

    InputSystem(Runtime& runtime, InputQueue& queue);
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;
    ~InputSystem();

    static std::unique_ptr<InputSystem> Install(Runtime& runtime, InputQueue& queue);

    float DragThreshold() const { return _dragThreshold; }
    void SetDragThreshold(float pixels) { _dragThreshold = pixels < 0 ? 0 : pixels; }
    InputState& State() { return _state; }

    // Everything under a screen point right now, topmost first.
    void RaycastAll(Vec2 screen, std::vector<RaycastHit>& out);
    // The topmost hit (object null when nothing is there).
    RaycastHit Raycast(Vec2 screen);

    // Runs one frame's input now (the input phase calls it).
    void ProcessFrame();

private:
    struct Pointer {
        PointerEventData data;
        uint64_t seenVersion = 0; // scene version at which its targets were last known alive
    };
    void Refresh();
    void BeginFrameState();
    void Handle(const InputEvent& e);
    void PointerDown(int id, Vec2 position);
    void PointerMove(int id, Vec2 position);
    void PointerUp(int id, Vec2 position);
    Pointer* Find(int id);
    void ForgetDeadTargets(PointerEventData& d, uint64_t& seenVersion);
    Touch* FindTouch(int id);

    Runtime& _runtime;
    InputQueue& _queue;
    int _hook = 0;
    InputState _state;
    InputState* _previousState = nullptr;
    float _dragThreshold = DefaultDragThreshold;
    std::vector<InputEvent> _events;
    std::vector<Pointer> _pointers;
    std::vector<int> _ignoredPointers; // fingers that went down while multi-touch was off

    uint64_t _liveVersion = 0;
    std::vector<IPointerRaycaster*> _raycasters;
    std::vector<int> _raycasterIndex;
    std::vector<Collider2D*> _colliders;
    std::vector<int> _colliderIndex;
    std::vector<Camera*> _cameras;
    std::vector<RaycastHit> _hits;
};

} // namespace Aeon
