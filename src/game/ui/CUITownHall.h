#pragma once
#include "engine/rx/ReactiveCommand.h"
#include "framework/container/Contract.h"
#include "framework/modules/ui/IWindowContract.h"

namespace Tessel::Aeonfold::Components {
class CivilizationInfo;
}

namespace Tessel::Aeonfold::UI {

// The town hall window: upgrades a civilization's town hall and advances its stage (the civilizations system opens it
// when the town hall is tapped).
class CUITownHall : public Orvane::Common::Contract<CUITownHall>, public Orvane::Common::Modules::UI::IWindowContract {
public:
    Aeon::Rx::ReactiveCommand<Components::CivilizationInfo*> Open;
    Aeon::Rx::ReactiveCommand<> Hide;
    Aeon::Rx::ReactiveCommand<> Close;

    Aeon::Rx::ReactiveCommand<>& CloseGuarantor() override { return Close; }
};

} // namespace Tessel::Aeonfold::UI
