#pragma once
#include "engine/rx/ReactiveCommand.h"
#include "engine/rx/ReactiveProperty.h"
#include "framework/container/Contract.h"

namespace Tessel::Aeonfold {

// The contract of the ruler bonus.
class CRuler : public Orvane::Common::Contract<CRuler> {
public:
    Aeon::Rx::ReactiveProperty<bool> Suggesting{false};      // the ruler is offered
    Aeon::Rx::ReactiveProperty<bool> IsActive{false};        // the ruler bonus runs
    Aeon::Rx::ReactiveCommand<> Activate;                    // start the bonus
    Aeon::Rx::ReactiveCommand<> SuggestingFinished;          // end the offer without the bonus
    Aeon::Rx::ReactiveCommand<> Tick;                        // one payout of the running bonus
    Aeon::Rx::ReactiveProperty<float> SuggestingProgress{0}; // share of the offer time passed, 0 to 1
};

} // namespace Tessel::Aeonfold
