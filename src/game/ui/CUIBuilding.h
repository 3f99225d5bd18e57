#pragma once
#include "framework/modules/ui/WindowContract.h"

namespace Tessel::Aeonfold::Components {
class BuildingInfo;
}

namespace Tessel::Aeonfold::UI {

// The building window: upgrades a building and advances its stage (the buildings system opens it when the building is
// tapped).
class CUIBuilding : public Orvane::Common::Modules::UI::WindowContract<CUIBuilding, Components::BuildingInfo*> {};

} // namespace Tessel::Aeonfold::UI
