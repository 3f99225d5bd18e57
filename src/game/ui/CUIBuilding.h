#pragma once
#include "engine/rx/ReactiveCommand.h"
#include "framework/container/Contract.h"
#include "framework/modules/ui/IWindowContract.h"

namespace Tessel::Aeonfold::Components {
class BuildingInfo;
}

namespace Tessel::Aeonfold::UI {

// The building window: upgrades a building and advances its stage (the buildings system opens it when the building is
// tapped).
class CUIBuilding : public Orvane::Common::Contract<CUIBuilding>, public Orvane::Common::Modules::UI::IWindowContract {
public:
    Aeon::Rx::ReactiveCommand<Components::BuildingInfo*> Open;
    Aeon::Rx::ReactiveCommand<> Hide;
    Aeon::Rx::ReactiveCommand<> Close;

    Aeon::Rx::ReactiveCommand<>& CloseGuarantor() override { return Close; }
};

} // namespace Tessel::Aeonfold::UI
