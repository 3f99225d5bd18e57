#pragma once
#include "engine/rx/ReactiveCommand.h"
#include "framework/container/Contract.h"
#include "framework/modules/ui/IWindowContract.h"

namespace Tessel::Aeonfold::UI {

// The exit confirmation, asked when the player presses the back key on the main screen.
class CUIExitFromGame : public Orvane::Common::Contract<CUIExitFromGame>,
                        public Orvane::Common::Modules::UI::IWindowContract {
public:
    Aeon::Rx::ReactiveCommand<> Open;
    Aeon::Rx::ReactiveCommand<> Hide;
    Aeon::Rx::ReactiveCommand<> Close;

    Aeon::Rx::ReactiveCommand<>& CloseGuarantor() override { return Close; }
};

} // namespace Tessel::Aeonfold::UI
