#pragma once
#include "engine/rx/ReactiveCommand.h"
#include "engine/rx/ReactiveProperty.h"
#include "framework/container/Contract.h"
#include "framework/modules/networking/InternetStatus.h"

namespace Orvane::Common::Modules::Networking {

// The connectivity module's public face, registered in Modules::All while the module is enabled.
class CNetworkManager : public Contract<CNetworkManager> {
public:
    // Starts a check, or starts the running one again from the beginning.
    Aeon::Rx::ReactiveCommand<> UpdateConnectionStatus;
    // None until the first check has finished; then the result of the latest finished check.
    Aeon::Rx::ReadOnlyReactiveProperty<Networking::InternetStatus> InternetStatus;
};

} // namespace Orvane::Common::Modules::Networking
