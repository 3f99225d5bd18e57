#pragma once
#include "framework/modules/ui/WindowContract.h"

namespace Tessel::Aeonfold::UI {

// The bonus confirmation window: asks the player to take the ruler bonus (variant 0) or the bird bonus (variant 1).
// Its accept executes the bonus's Activate; its decline, and closing it without an answer, the bonus's
// SuggestingFinished, so an offer always ends.
class CUIConfirmBonus : public Orvane::Common::Modules::UI::WindowContract<CUIConfirmBonus, int> {
public:
    // True from the end of opening to the end of hiding. The ruler leaves an offer whose time ran out to the
    // player's answer while this is true.
    bool Opened = false;
};

} // namespace Tessel::Aeonfold::UI
