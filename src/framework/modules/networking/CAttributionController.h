#pragma once
#include "engine/rx/ReactiveProperty.h"
#include "engine/services/Secret.h"
#include "framework/container/Contract.h"

namespace Orvane::Common::Modules::Networking {

// The token record the attribution service is started with. Every part is a secret: it prints as "***".
struct PlatformTokenData {
    Aeon::Services::Secret AppToken;
    Aeon::Services::Secret SecretId;
    Aeon::Services::Secret Info1;
    Aeon::Services::Secret Info2;
    Aeon::Services::Secret Info3;
    Aeon::Services::Secret Info4;

    bool operator==(const PlatformTokenData&) const = default;
};

// The attribution controller's public face, registered in Modules::All while the controller is enabled.
class CAttributionController : public Contract<CAttributionController> {
public:
    // The token record in use; empty until the service was first configured.
    Aeon::Rx::ReactiveProperty<PlatformTokenData> TokenData;
};

} // namespace Orvane::Common::Modules::Networking
