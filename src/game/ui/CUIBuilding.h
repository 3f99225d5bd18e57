#pragma once
#include "engine/rx/ReactiveCommand.h"
#include "framework/container/Contract.h"
#include "framework/modules/ui/IWindowContract.h"

namespace Tessel::Aeonfold::Components {
class BuildingInfo;
}

namespace Tessel::Aeonfold::UI {

// The building window: a building's level, income factor and stage, its upgrade and its stage advance (a tap on the
// building opens it).
class CUIBuilding : public Orvane::Common::Contract<CUIBuilding>, public Orvane::Common::Modules::UI::IWindowContract {
public:
    Aeon::Rx::ReactiveCommand<Components::BuildingInfo*> Open;
    Aeon::Rx::ReactiveCommand<> Hide;
    Aeon::Rx::ReactiveCommand<> Close;

    Aeon::Rx::ReactiveCommand<>& CloseGuarantor() override { return Close; }
};

} // namespace Tessel::Aeonfold::UI
