#pragma once
#include "engine/rx/ReactiveCommand.h"
#include "engine/rx/ReactiveProperty.h"
#include "framework/container/Contract.h"
#include "game/Enums.h"

namespace Tessel::Aeonfold {

// The contract of the bonus queue that offers the ruler and the bird in turn.
class CBonuses : public Orvane::Common::Contract<CBonuses> {
public:
    // The bonus running now (None: none). Written by the ruler, the bird and the storms.
    Aeon::Rx::ReactiveProperty<Bonuses> ActiveBonus{Bonuses::None};
    // The bonus offered now (None: nothing). Written by the queue and by whoever ends an offer.
    Aeon::Rx::ReactiveProperty<Bonuses> SuggestingBonus{Bonuses::None};
    // True from the moment the first delay has started.
    Aeon::Rx::ReactiveProperty<bool> BonusQueueInited{false};
    // Every turn of the queue; the storms schedule a storm on it.
    Aeon::Rx::ReactiveCommand<> StormQueueTime;
    // Starts the queue with the first delay in seconds (0: the regular delay). Only the first execution counts.
    Aeon::Rx::ReactiveCommand<float> Init;
};

} // namespace Tessel::Aeonfold
