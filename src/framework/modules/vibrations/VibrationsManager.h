#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/FieldBinder.h"
#include "engine/rx/Disposable.h"
#include "framework/modules/vibrations/CVibrationsManager.h"
#include "framework/modules/vibrations/VibrationsConfig.h"

namespace Orvane::Common::Modules::Vibrations {

// Short haptic feedback on the player's actions. Callers ask for an id; the manager checks that the id is
// configured, drops requests that follow the previous one too closely, and gives the device one short pulse.
class VibrationsManager : public Aeon::Component {
public:
    // Every configured id gives this pulse.
    static constexpr int PulseMilliseconds = 10;
    static constexpr int PulseAmplitude = 10;
    // Requests closer than this to the previous one (in game time) give no pulse.
    static constexpr double MinSecondsBetweenPulses = 0.011;

    void Fields(Aeon::FieldBinder& f) override {
        f("_config", _config);
        f("_enableLog", _enableLog);
    }
    void OnEnable() override;
    void OnDisable() override;

    void PlayVibration(int vibrationId);

    const VibrationsConfig& Config() const { return _config; }

private:
    bool IsConfigured(int vibrationId) const;

    VibrationsConfig _config;
    bool _enableLog = false;

    std::shared_ptr<CVibrationsManager> _contract;
    Aeon::Rx::CompositeDisposable _lifetimeDisposables;
    // Game time of the last request that passed the checks; a request too soon after it still moves it.
    float _lastVibrationStartTime = 0.0f;
    bool _registered = false;
    bool _missingServiceReported = false;
};

} // namespace Orvane::Common::Modules::Vibrations
