#pragma once
#include "engine/rx/ReactiveCommand.h"
#include "engine/rx/ReactiveProperty.h"
#include "framework/container/Contract.h"

namespace Tessel::Aeonfold {

// The contract of the double-income booster.
class CBonusX2 : public Orvane::Common::Contract<CBonusX2> {
public:
    Aeon::Rx::ReadOnlyReactiveProperty<bool> Suggesting;
    Aeon::Rx::ReadOnlyReactiveProperty<bool> SuggestingIncrease;
    Aeon::Rx::ReadOnlyReactiveProperty<bool> IsActive;
    Aeon::Rx::ReadOnlyReactiveProperty<bool> IsIncreased;
    // Seconds left of the running booster.
    Aeon::Rx::ReactiveProperty<float> BonusTimer{0.0f};
    // Offer the booster after the given delay in seconds (0 or less: at once).
    Aeon::Rx::ReactiveCommand<float> Suggest;
    Aeon::Rx::ReactiveCommand<> Activate;
    Aeon::Rx::ReactiveCommand<> IncreaseDuration;
};

} // namespace Tessel::Aeonfold
