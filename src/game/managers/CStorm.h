#pragma once
#include "engine/core/FieldBinder.h"
#include "engine/rx/ReactiveCommand.h"
#include "engine/rx/ReactiveProperty.h"
#include "framework/container/Contract.h"

namespace Tessel::Aeonfold {

// The contract of the storms.
class CStorm : public Orvane::Common::Contract<CStorm> {
public:
    Aeon::Rx::ReactiveProperty<bool> IsActive{false}; // a storm is present
    Aeon::Rx::ReactiveCommand<> Finished;             // the storm is over
    Aeon::Rx::ReactiveCommand<> ClaimReward;          // the storm was destroyed; its reward is due
    float FlightDuration = 20;                        // seconds of one drift
    Aeon::AssetPath StormTemplate;                    // the cloud: child 0 the tap button, child 1 a particle effect
    Aeon::AssetPath StormDeathFxTemplate;             // effect where the cloud was destroyed
    Aeon::AssetPath FlightPaths;                      // a holder whose children are the drift paths
};

} // namespace Tessel::Aeonfold
