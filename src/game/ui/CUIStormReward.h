#pragma once
#include "engine/rx/ReactiveCommand.h"
#include "framework/container/Contract.h"

namespace Tessel::Aeonfold::UI {

// The storm reward window: pays half the level-up bonus of the current level, or the full one when the doubled
// reward is claimed.
class CUIStormReward : public Orvane::Common::Contract<CUIStormReward> {
public:
    Aeon::Rx::ReactiveCommand<> Open;
    Aeon::Rx::ReactiveCommand<> Hide;
    Aeon::Rx::ReactiveCommand<> Close;
};

} // namespace Tessel::Aeonfold::UI
