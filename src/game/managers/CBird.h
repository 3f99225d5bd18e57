#pragma once
#include "engine/core/FieldBinder.h"
#include "engine/rx/ReactiveCommand.h"
#include "engine/rx/ReactiveProperty.h"
#include "framework/container/Contract.h"

namespace Tessel::Aeonfold {

// The contract of the bird bonus.
class CBird : public Orvane::Common::Contract<CBird> {
public:
    Aeon::Rx::ReactiveProperty<bool> Suggesting{false}; // the bird is flying
    Aeon::Rx::ReactiveProperty<bool> IsActive{false};   // the bird bonus runs
    Aeon::Rx::ReactiveCommand<> SuggestingFinished;     // end the offer without the bonus
    Aeon::Rx::ReactiveCommand<> Tick;                   // one payout of the running bonus
    Aeon::Rx::ReactiveCommand<> Activate;               // start the bonus
    float FlightDuration = 15;                          // seconds of one flight
    Aeon::AssetPath BirdTemplate;                       // the bird
    Aeon::AssetPath FlightPaths;                        // a holder whose children are the flight paths
    Aeon::AssetPath BirdDeathFxTemplate;                // effect where the bird burst
    Aeon::AssetPath ActiveBonusTemplate;                // screen effect while the bonus runs
};

} // namespace Tessel::Aeonfold
