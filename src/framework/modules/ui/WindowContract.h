#pragma once
#include "engine/rx/ReactiveCommand.h"
#include "framework/container/Contract.h"
#include "framework/modules/ui/IWindowContract.h"

namespace Orvane::Common::Modules::UI {

// The commands every window's contract has: Open, with what the window is to show when it shows something of the
// world (none for a window that shows itself), Hide and Close. Back closes a window through its own Close. A
// window's contract X derives from WindowContract<X, ...> and adds what else the window offers.
template <typename T, typename... OpenArgument> class WindowContract : public Contract<T>, public IWindowContract {
public:
    Aeon::Rx::ReactiveCommand<OpenArgument...> Open;
    Aeon::Rx::ReactiveCommand<> Hide;
    Aeon::Rx::ReactiveCommand<> Close;

    Aeon::Rx::ReactiveCommand<>& CloseGuarantor() override { return Close; }
};

} // namespace Orvane::Common::Modules::UI
