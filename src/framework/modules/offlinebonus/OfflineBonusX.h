#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/FieldBinder.h"
#include "engine/rx/Disposable.h"
#include "framework/modules/offlinebonus/COfflineBonusX.h"
#include "framework/modules/offlinebonus/OfflineBonusConfig.h"

namespace Orvane::Common::Modules::OfflineBonus {

// Turns the time the game was closed and the income per second into the amount earned meanwhile. It knows the
// device clock; when to ask and what to do with the amount is the game's business.
class OfflineBonusX : public Aeon::Component {
public:
    static constexpr int HoursInDay = 24;
    static constexpr int SecondsInHour = 3600;

    void Fields(Aeon::FieldBinder& f) override { f("_config", _config); }
    void OnEnable() override;
    void OnDisable() override;

    // Whole seconds of the device clock since boot (0, with an error in the log, on a platform without one).
    static float GetCurrentTime();

    // Seconds since lastPlayTime, from 0 up to the longest absence that counts; 0 when nothing was stamped yet.
    float GetPassedSeconds(float lastPlayTime) const;
    float GenerateOfflineBonus(float lastPlayTime, float incomePerSecond) const;
    double GenerateOfflineBonusDouble(float lastPlayTime, double incomePerSecond) const;

    const OfflineBonusConfig& Config() const { return _config; }

private:
    OfflineBonusConfig _config;
    std::shared_ptr<COfflineBonusX> _contract;
    Aeon::Rx::CompositeDisposable _lifetimeDisposables;
    bool _registered = false;
};

} // namespace Orvane::Common::Modules::OfflineBonus
