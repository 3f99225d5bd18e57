#pragma once
#include "engine/rx/ReactiveCommand.h"

namespace Orvane::Common::Modules::UI {

// What the window manager needs of every window contract: the command that closes the window. Back executes it,
// so a window decides for itself what closing means (normally its own Close).
class IWindowContract {
public:
    virtual ~IWindowContract() = default;
    virtual Aeon::Rx::ReactiveCommand<>& CloseGuarantor() = 0;
};

} // namespace Orvane::Common::Modules::UI
