#pragma once
#include "engine/rx/ReactiveCommand.h"
#include "framework/container/Contract.h"
#include "framework/modules/ui/IWindowContract.h"

namespace Tessel::Aeonfold::UI {

// The bonus confirmation window: asks the player to take the ruler bonus (variant 0) or the bird bonus (variant 1).
// Its accept executes the bonus's Activate; its decline, and closing it without an answer, the bonus's
// SuggestingFinished, so an offer always ends.
class CUIConfirmBonus : public Orvane::Common::Contract<CUIConfirmBonus>,
                        public Orvane::Common::Modules::UI::IWindowContract {
public:
    Aeon::Rx::ReactiveCommand<int> Open; // the variant: 0 ruler, 1 bird
    Aeon::Rx::ReactiveCommand<> Hide;
    Aeon::Rx::ReactiveCommand<> Close;
    // True from the end of opening to the end of hiding. The ruler leaves an offer whose time ran out to the
    // player's answer while this is true.
    bool Opened = false;

    Aeon::Rx::ReactiveCommand<>& CloseGuarantor() override { return Close; }
};

} // namespace Tessel::Aeonfold::UI
