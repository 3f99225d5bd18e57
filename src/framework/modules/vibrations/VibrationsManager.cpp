#include "framework/modules/vibrations/VibrationsManager.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Platform.h"
#include "framework/extensions/ContractExtension.h"
#include "framework/modules/Modules.h"

namespace Orvane::Common::Modules::Vibrations {

using Orvane::Common::Extensions::ContractExtension;

void VibrationsManager::OnEnable() {
    _contract = ContractExtension::Get<CVibrationsManager>(this, "");
    _contract->VibrationsEnabled.SetValue(true);
    _lifetimeDisposables.Add(_contract->PlayVibration.Subscribe([this](const int& id) { PlayVibration(id); }));
    if (!_registered) {
        _registered = true;
        Modules::All.Register(_contract); // kept for the whole run
    }
}

void VibrationsManager::OnDisable() {
    _lifetimeDisposables.Clear();
}

bool VibrationsManager::IsConfigured(int vibrationId) const {
    for (const VibrationInfo& info : _config.Vibrations) {
        if (info.id == vibrationId) return true;
    }
    return false;
}

void VibrationsManager::PlayVibration(int vibrationId) {
    if (!_contract->VibrationsEnabled.Value()) return;
    if (!IsConfigured(vibrationId)) {
        Aeon::Log::Warning("There is no config data for #id = " + std::to_string(vibrationId) + "# vibration.");
        return;
    }

    // The gap is taken in single precision, like the stored time, and compared against the threshold in double.
    const float now = static_cast<float>(Aeon::Time::TimeSinceStart());
    const float sinceLast = now - _lastVibrationStartTime;
    if (static_cast<double>(sinceLast) > MinSecondsBetweenPulses) {
        Aeon::Os::VibrationService* vibration = Aeon::Platform::Current().vibration;
        if (vibration) {
            vibration->Vibrate(PulseMilliseconds, PulseAmplitude);
        } else if (!_missingServiceReported) {
            _missingServiceReported = true;
            Aeon::Log::Warning("VibrationsManager: this device has no vibration service; pulses are dropped");
        }
    }
    // A dropped request moves the reference too, so a steady rapid stream stays silent after its first pulse.
    _lastVibrationStartTime = now;

    if (_enableLog) Aeon::Log::Info("Played #id = " + std::to_string(vibrationId) + "# vibration clip.");
}

} // namespace Orvane::Common::Modules::Vibrations
