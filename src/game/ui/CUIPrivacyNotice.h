#pragma once
#include "engine/rx/ReactiveCommand.h"
#include "framework/container/Contract.h"
#include "framework/modules/ui/IWindowContract.h"

namespace Tessel::Aeonfold::UI {

// The privacy notice, shown once on the first start before the tutorial, with the world stopped until accepted.
class CUIPrivacyNotice : public Orvane::Common::Contract<CUIPrivacyNotice>,
                         public Orvane::Common::Modules::UI::IWindowContract {
public:
    Aeon::Rx::ReactiveCommand<> Open;
    Aeon::Rx::ReactiveCommand<> Hide;
    Aeon::Rx::ReactiveCommand<> Close;

    Aeon::Rx::ReactiveCommand<>& CloseGuarantor() override { return Close; }
};

} // namespace Tessel::Aeonfold::UI
