#pragma once
#include "engine/rx/ReactiveCommand.h"
#include "framework/container/Contract.h"
#include "framework/modules/ui/IWindowContract.h"

namespace Tessel::Aeonfold::UI {

// The settings window: sound, music and vibration switches and the two links (the main screen's settings button opens
// it).
class CUISettings : public Orvane::Common::Contract<CUISettings>, public Orvane::Common::Modules::UI::IWindowContract {
public:
    Aeon::Rx::ReactiveCommand<> Open;
    Aeon::Rx::ReactiveCommand<> Hide;
    Aeon::Rx::ReactiveCommand<> Close;

    Aeon::Rx::ReactiveCommand<>& CloseGuarantor() override { return Close; }
};

} // namespace Tessel::Aeonfold::UI
