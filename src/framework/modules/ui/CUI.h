#pragma once
#include "engine/rx/ReactiveCommand.h"
#include "engine/rx/ReactiveProperty.h"
#include "framework/container/Contract.h"
#include "framework/modules/ui/UIZoneX.h"

namespace Orvane::Common::Modules::UI {

class UIBaseX;

// The window manager's contract, registered in Modules::All.
class CUI : public Contract<CUI> {
public:
    // Closes the current window through its own contract.
    Aeon::Rx::ReactiveCommand<> Back;
    Aeon::Rx::ReactiveCommand<UIZoneX*> SetZone;
    // Which child image of the fade overlay is shown.
    Aeon::Rx::ReactiveCommand<int> SetFadeEffectImage;
    // While true, a fade towards opaque also swallows touches.
    Aeon::Rx::ReactiveProperty<bool> IsFadeEffectBlocking{false};
    // Seconds of real time: the overlay fades to opaque, or back to transparent.
    Aeon::Rx::ReactiveCommand<float> DoFadeOut;
    Aeon::Rx::ReactiveCommand<float> DoFadeIn;
    Aeon::Rx::ReactiveProperty<UIBaseX*> CurrentWindow{nullptr};
};

} // namespace Orvane::Common::Modules::UI
