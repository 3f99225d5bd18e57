#pragma once
#include "engine/rx/ReactiveCommand.h"
#include "framework/container/Contract.h"
#include "framework/modules/ui/IWindowContract.h"

namespace Tessel::Aeonfold::UI {

// The offline earnings window: pays what the world earned while the game was away (the amount already reduced to
// its share), or twice that when the doubled claim is taken. Closing it starts the bonus queue.
class CUIOfflineBonus : public Orvane::Common::Contract<CUIOfflineBonus>,
                        public Orvane::Common::Modules::UI::IWindowContract {
public:
    Aeon::Rx::ReactiveCommand<float> Open; // the amount to pay
    Aeon::Rx::ReactiveCommand<> Hide;
    Aeon::Rx::ReactiveCommand<> Close;

    Aeon::Rx::ReactiveCommand<>& CloseGuarantor() override { return Close; }
};

} // namespace Tessel::Aeonfold::UI
