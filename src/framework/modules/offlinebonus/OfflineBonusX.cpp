/*
 * Works out the payout for an absence from a time stamp and an income rate, in a float and a
 * double version that take the same steps. A contract command reaches a lambda subscribed in
 * OnEnable, which calls the matching generator and hands the amount to the request's callback.
 * Both generators get the limited absence from GetPassedSeconds and depend otherwise only on
 * _config. The stamp has to be on the scale of GetCurrentTime, since the two are subtracted.
 */
#include "framework/modules/offlinebonus/OfflineBonusX.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/os/DeviceClock.h"
#include "engine/platform/Platform.h"
#include "framework/extensions/ContractExtension.h"
#include "framework/modules/Modules.h"

namespace Orvane::Common::Modules::OfflineBonus {

using Orvane::Common::Extensions::ContractExtension;

namespace {
float NotANumberIncome() {
    Aeon::Log::Warning("OfflineBonusX: the income per second is not a number; the time away pays nothing");
    return 0.0f;
}
} // namespace

float COfflineBonusX::GetCurrentTime() const {
    return OfflineBonusX::GetCurrentTime();
}

float OfflineBonusX::GetCurrentTime() {
    const Aeon::Os::DeviceClock* clock = Aeon::Platform::Current().deviceClock;
    if (!clock) {
        // Reading 0 makes every absence count as "nothing stamped yet", so nothing is paid for a clock we lack.
        Aeon::Log::Error("OfflineBonusX: no device clock on this platform; the time reads 0");
        return 0.0f;
    }
    return static_cast<float>(Aeon::Os::WholeSecondsSinceBoot(*clock));
}

void OfflineBonusX::OnEnable() {
    _contract = ContractExtension::Get<COfflineBonusX>(this, "");
    _lifetimeDisposables.Add(_contract->GenerateBonus.Subscribe([this](const GenerateBonusRequest& request) {
        // Without a callback the amount has nowhere to go, so the request is rejected before
        // anything is computed.
        if (!request.onGenerated) throw Aeon::ArgumentNullException("onGenerated");
        request.onGenerated(GenerateOfflineBonus(request.lastPlayTime, request.incomePerSecond));
    }));
    _lifetimeDisposables.Add(
        _contract->GenerateBonusDouble.Subscribe([this](const GenerateBonusDoubleRequest& request) {
            if (!request.onGenerated) throw Aeon::ArgumentNullException("onGenerated");
            request.onGenerated(GenerateOfflineBonusDouble(request.lastPlayTime, request.incomePerSecond));
        }));
    // OnDisable drops the subscriptions and each enable makes them again, but the registration
    // stays, so it must be made only once. While the component is disabled the contract can still
    // be found, but this component does not answer its commands.
    if (!_registered) {
        _registered = true;
        Modules::All.Register(_contract); // kept for the whole run
    }
}

void OfflineBonusX::OnDisable() {
    _lifetimeDisposables.Clear();
}

float OfflineBonusX::GetPassedSeconds(float lastPlayTime) const {
    // 0 is "never stamped". A stamp below 0 lies before this boot of the device: the progress manager carried it
    // across a restart by the wall clock.
    if (lastPlayTime == 0.0f) return 0.0f;
    // With the default of 3 days this is 3 * 24 * 3600 = 259200 seconds.
    const float longest = _config.maxWaitDays * static_cast<float>(HoursInDay) * static_cast<float>(SecondsInHour);
    // A device restart since the stamp makes the difference negative: that absence pays nothing.
    const float passed = GetCurrentTime() - lastPlayTime;
    // A stamp of 1000 read at 4600 gives 3600; read at 400 it gives -600, which becomes 0. The
    // inner max keeps the upper bound from falling below the lower one when maxWaitDays is
    // negative, a case std::clamp does not allow.
    return std::clamp(passed, 0.0f, std::max(longest, 0.0f));
}

float OfflineBonusX::GenerateOfflineBonus(float lastPlayTime, float incomePerSecond) const {
    const float passed = GetPassedSeconds(lastPlayTime);
    // The limit itself does not pay: with 300, an absence of 300 s gives 0 and one of 301 s counts
    // in full, not just the second above it.
    if (!(passed > _config.secondsForGenerateBonus)) return 0.0f;
    float amount = passed * incomePerSecond;
    // Has to come before the min and max below: both return their first argument when it is NaN,
    // so it would reach the callback.
    if (std::isnan(amount)) return NotANumberIncome();
    // The cap comes before the rounding, so 3600 s at 0.5 is 1800, a cap of 1000.5 makes it
    // 1000.5, and 1000 is paid. A negative cap ends as 0.
    if (_config.limitMaxBonusAmount) amount = std::min(amount, _config.maxBonusAmount);
    return std::floor(std::max(amount, 0.0f));
}

double OfflineBonusX::GenerateOfflineBonusDouble(float lastPlayTime, double incomePerSecond) const {
    // The absence is still computed in float; only the product and the rounding are done in
    // double.
    const double passed = GetPassedSeconds(lastPlayTime);
    if (!(passed > static_cast<double>(_config.secondsForGenerateBonus))) return 0.0;
    double amount = passed * incomePerSecond;
    if (std::isnan(amount)) return NotANumberIncome();
    if (_config.limitMaxBonusAmount) amount = std::min(amount, static_cast<double>(_config.maxBonusAmount));
    return std::floor(std::max(amount, 0.0));
}

} // namespace Orvane::Common::Modules::OfflineBonus
