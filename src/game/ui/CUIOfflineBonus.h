#pragma once
#include "framework/modules/ui/WindowContract.h"

namespace Tessel::Aeonfold::UI {

// The offline earnings window: pays what the world earned while the game was away (the amount already reduced to
// its share, which Open carries), or twice that when the doubled claim is taken. Closing it starts the bonus queue.
class CUIOfflineBonus : public Orvane::Common::Modules::UI::WindowContract<CUIOfflineBonus, float> {};

} // namespace Tessel::Aeonfold::UI
