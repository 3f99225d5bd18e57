#pragma once
#include "engine/rx/ReactiveCommand.h"
#include "framework/container/Contract.h"
#include "framework/modules/ui/IWindowContract.h"

namespace Tessel::Aeonfold::UI {

// The level bonus window: offers the next player level and its bonus (the main screen's level-up button opens it).
class CUILevelBonus : public Orvane::Common::Contract<CUILevelBonus>,
                      public Orvane::Common::Modules::UI::IWindowContract {
public:
    Aeon::Rx::ReactiveCommand<> Open;
    Aeon::Rx::ReactiveCommand<> Hide;
    Aeon::Rx::ReactiveCommand<> Close;

    Aeon::Rx::ReactiveCommand<>& CloseGuarantor() override { return Close; }
};

} // namespace Tessel::Aeonfold::UI
