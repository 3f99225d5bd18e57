#pragma once
#include "framework/modules/ui/WindowContract.h"

namespace Tessel::Aeonfold::UI {

// The storm reward window: pays half the level-up bonus of the current level, or the full one when the doubled
// reward is claimed.
class CUIStormReward : public Orvane::Common::Modules::UI::WindowContract<CUIStormReward> {};

} // namespace Tessel::Aeonfold::UI
