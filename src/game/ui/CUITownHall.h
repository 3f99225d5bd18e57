#pragma once
#include "framework/modules/ui/WindowContract.h"

namespace Tessel::Aeonfold::Components {
class CivilizationInfo;
}

namespace Tessel::Aeonfold::UI {

// The town hall window: upgrades a civilization's town hall and advances its stage (the civilizations system opens it
// when the town hall is tapped).
class CUITownHall : public Orvane::Common::Modules::UI::WindowContract<CUITownHall, Components::CivilizationInfo*> {};

} // namespace Tessel::Aeonfold::UI
