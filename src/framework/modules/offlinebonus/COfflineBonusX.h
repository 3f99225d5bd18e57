#pragma once
#include <functional>

#include "engine/rx/ReactiveCommand.h"
#include "framework/container/Contract.h"

namespace Orvane::Common::Modules::OfflineBonus {

// The last play time (device clock seconds), the income per second, and where the amount goes.
struct GenerateBonusRequest {
    float lastPlayTime = 0.0f;
    float incomePerSecond = 0.0f;
    std::function<void(float)> onGenerated;
};

// The same in double precision.
struct GenerateBonusDoubleRequest {
    float lastPlayTime = 0.0f;
    double incomePerSecond = 0.0;
    std::function<void(double)> onGenerated;
};

// The offline earnings module's public face, registered in Modules::All. The answer of either command comes
// through the request's callback, before Execute returns.
class COfflineBonusX : public Contract<COfflineBonusX> {
public:
    Aeon::Rx::ReactiveCommand<GenerateBonusRequest> GenerateBonus;
    Aeon::Rx::ReactiveCommand<GenerateBonusDoubleRequest> GenerateBonusDouble;

    // The device clock in whole seconds since boot: the clock that stamps the last play time and measures the time
    // away. It starts again from 0 when the device restarts.
    float GetCurrentTime() const;
};

} // namespace Orvane::Common::Modules::OfflineBonus
