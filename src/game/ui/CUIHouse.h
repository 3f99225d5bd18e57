#pragma once
#include "framework/modules/ui/WindowContract.h"

namespace Tessel::Aeonfold::Components {
class HouseInfo;
}

namespace Tessel::Aeonfold::UI {

// The house window: upgrades a house and its humans (the houses system opens it when the house is tapped).
class CUIHouse : public Orvane::Common::Modules::UI::WindowContract<CUIHouse, Components::HouseInfo*> {};

} // namespace Tessel::Aeonfold::UI
