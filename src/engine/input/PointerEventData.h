#pragma once
#include "engine/core/Math.h"
#include "engine/input/RaycastHit.h"

namespace Aeon {

class SceneObject;

// One pointer's gesture as its handlers see it. Positions are screen pixels (origin lower-left, y up).
struct PointerEventData {
    int pointerId = 0;
    Vec2 position;
    Vec2 delta;         // since this pointer's previous event
    Vec2 pressPosition; // where it went down
    RaycastHit pointerCurrentRaycast;
    RaycastHit pointerPressRaycast;
    SceneObject* pointerPress = nullptr; // the object that took the press (down handler, else click handler)
    SceneObject* pointerClick = nullptr; // the object that will hear the click
    SceneObject* pointerDrag = nullptr;  // the object that will hear the drag
    bool dragging = false;
    bool eligibleForClick = false; // false once the pointer travelled past the drag threshold
};

} // namespace Aeon
