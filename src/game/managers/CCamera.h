#pragma once
#include "engine/rx/ReactiveCommand.h"
#include "framework/container/Contract.h"

namespace Tessel::Aeonfold {

// The contract of the camera manager, as far as the world uses it.
class CCamera : public Orvane::Common::Contract<CCamera> {
public:
    // Glides to the civilization with this order number (1 for the first), the one the player can unlock now.
    Aeon::Rx::ReactiveCommand<int> ScrollToClosestForUnlockCiv;
};

} // namespace Tessel::Aeonfold
