#pragma once
#include "engine/rx/ReactiveCommand.h"
#include "framework/container/Contract.h"
#include "framework/modules/ui/IWindowContract.h"

namespace Tessel::Aeonfold::UI {

// The developer window (the main screen's developer button opens it, in developer builds only).
class CUIDev : public Orvane::Common::Contract<CUIDev>, public Orvane::Common::Modules::UI::IWindowContract {
public:
    Aeon::Rx::ReactiveCommand<> Open;
    Aeon::Rx::ReactiveCommand<> Hide;
    Aeon::Rx::ReactiveCommand<> Close;

    Aeon::Rx::ReactiveCommand<>& CloseGuarantor() override { return Close; }
};

} // namespace Tessel::Aeonfold::UI
