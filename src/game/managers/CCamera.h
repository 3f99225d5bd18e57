#pragma once
#include "engine/core/Math.h"
#include "engine/render/Camera.h"
#include "engine/rx/ReactiveCommand.h"
#include "framework/container/Contract.h"

namespace Tessel::Aeonfold {

// The contract of the camera manager: the player's drags over the world, flights to a civilization, and the
// world camera for conversions between world and screen.
class CCamera : public Orvane::Common::Contract<CCamera> {
public:
    // The finger's screen position (pixels) at the start, during and at the end of a drag.
    Aeon::Rx::ReactiveCommand<Aeon::Vec2> BeginDrag;
    Aeon::Rx::ReactiveCommand<Aeon::Vec2> OnDrag;
    Aeon::Rx::ReactiveCommand<Aeon::Vec2> EndDrag;
    // Fly to the civilization of this order number (1 = the lowest); below 1: to the newest unlocked one.
    Aeon::Rx::ReactiveCommand<int> ScrollToClosestForUnlockCiv;
    Aeon::Camera* Camera = nullptr;
};

} // namespace Tessel::Aeonfold
