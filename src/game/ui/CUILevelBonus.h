#pragma once
#include "framework/modules/ui/WindowContract.h"

namespace Tessel::Aeonfold::UI {

// The level bonus window: offers the next player level and its bonus (the main screen's level-up button opens it).
class CUILevelBonus : public Orvane::Common::Modules::UI::WindowContract<CUILevelBonus> {};

} // namespace Tessel::Aeonfold::UI
