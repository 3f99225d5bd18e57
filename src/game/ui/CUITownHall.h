#pragma once
#include "engine/rx/ReactiveCommand.h"
#include "framework/container/Contract.h"
#include "framework/modules/ui/IWindowContract.h"

namespace Tessel::Aeonfold::Components {
class CivilizationInfo;
}

namespace Tessel::Aeonfold::UI {

// The town hall window: a civilization's town-hall level and walking speed, its upgrade and its stage advance (a tap on
// the town hall opens it).
class CUITownHall : public Orvane::Common::Contract<CUITownHall>, public Orvane::Common::Modules::UI::IWindowContract {
public:
    Aeon::Rx::ReactiveCommand<Components::CivilizationInfo*> Open;
    Aeon::Rx::ReactiveCommand<> Hide;
    Aeon::Rx::ReactiveCommand<> Close;

    Aeon::Rx::ReactiveCommand<>& CloseGuarantor() override { return Close; }
};

} // namespace Tessel::Aeonfold::UI
