/*
 * Brings up the attribution service when the connection allows it and logs its answers. Enabling
 * starts a coroutine that waits for the network contract and a first status, then subscribes to
 * status changes and registers the controller's own contract. From there a Connected status starts
 * the service, and _isEnabled blocks further starts until a lost connection or a disable clears
 * it.
 */
#include "framework/modules/networking/AttributionController.h"

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/rx/Operators.h"
#include "framework/extensions/ContractExtension.h"
#include "framework/modules/Modules.h"

namespace Orvane::Common::Modules::Networking {

using Orvane::Common::Extensions::ContractExtension;

namespace {

void LogField(Aeon::LogLevel level, const char* label, const std::optional<std::string>& value) {
    if (value) Aeon::Log::Write(level, std::string(label) + *value);
}

// An answer of the attribution service, field by field in the order the service documents them; the event
// answers carry the event token and callback id, the failures whether the service will try again.
template <typename Answer> void LogAnswer(Aeon::LogLevel level, const char* headline, const Answer& answer) {
    Aeon::Log::Write(level, headline);
    LogField(level, "Message: ", answer.Message);
    LogField(level, "Timestamp: ", answer.Timestamp);
    LogField(level, "Adid: ", answer.Adid);
    // The answer types differ in their fields. Inside a template, the branch for a field the type
    // lacks is discarded at compile time, so one function serves all four.
    if constexpr (requires { answer.EventToken; }) {
        LogField(level, "EventToken: ", answer.EventToken);
        LogField(level, "CallbackId: ", answer.CallbackId);
    }
    LogField(level, "JsonResponse: ", answer.JsonResponse);
    if constexpr (requires { answer.WillRetry; })
        Aeon::Log::Write(level, std::string("WillRetry: ") + (answer.WillRetry ? "true" : "false"));
}

} // namespace

void AttributionController::OnEnable() {
    if (_disableLogic) return;
    // Held together with the later subscriptions, so OnDisable drops a wait still under way along
    // with them.
    _lifeTimeDisposables.Add(WaitForNetworkAndRegister());
}

void AttributionController::OnDisable() {
    _isEnabled = false;
    _lifeTimeDisposables.Clear();
}

void AttributionController::OnApplicationPause(bool paused) {
    // _service stays set after a lost connection or a disable, so the flag is what stops the
    // forwarding then.
    if (!_isEnabled || !_service) return;
    if (paused)
        _service->OnPause();
    else
        _service->OnResume();
}

Aeon::Async::Task AttributionController::WaitForNetworkAndRegister() {
    _network = co_await Modules::All.ResolveAsync<CNetworkManager>();
    _network->UpdateConnectionStatus.Execute();
    // Any status other than None ends the wait, NotReachable included, so the contract is
    // registered even when the device turns out to be offline.
    co_await Aeon::Rx::Where(_network->InternetStatus.AsObservable(),
                             [](const InternetStatus& status) { return status != InternetStatus::None; });

    // Assigned before the subscription, because a Connected status can call StartService from then
    // on, and that writes to _contract.
    _contract = ContractExtension::Get<CAttributionController>(this, "");
    _lifeTimeDisposables.Add(
        _network->InternetStatus.Subscribe([this](const InternetStatus& status) { OnInternetStatus(status); }));
    // The registration ends with the controller.
    _lifeTimeDisposables.Add(Modules::All.Register(_contract));
}

void AttributionController::OnInternetStatus(InternetStatus status) {
    if (status == InternetStatus::Connected && !_isEnabled) {
        StartService();
    } else if (status == InternetStatus::NotReachable) {
        // The next "Connected" configures and starts the service again.
        _isEnabled = false;
    }
}

void AttributionController::StartService() {
    const Aeon::Platform& platform = Aeon::Platform::Current();
    const Aeon::Services::AttributionSettings settings =
        platform.settings ? platform.settings->Attribution() : Aeon::Services::AttributionSettings{};

    PlatformTokenData token;
    token.AppToken = settings.appToken;
    token.SecretId = settings.secretId;
    token.Info1 = settings.secretInfo[0];
    token.Info2 = settings.secretInfo[1];
    token.Info3 = settings.secretInfo[2];
    token.Info4 = settings.secretInfo[3];
    // Published before the enabled check, so the contract carries the token data even when the
    // service stays off.
    _contract->TokenData.SetValue(token);

    // Leaves _isEnabled false, so the next Connected status reads the settings again.
    if (!settings.enabled) {
        Aeon::Log::Info("Attribution is not configured in the service settings; the service stays off.");
        return;
    }

    AttributionConfig config;
    config.appToken = token.AppToken;
    config.environment = settings.environment;
    config.logLevel = settings.logLevel;
    config.log = Aeon::Platform::EngineLogSink();
    // The four callbacks are static members, so the service holds no pointer to this controller
    // through them.
    config.onEventTracked = &AttributionController::OnEventTracked;
    config.onEventFailed = &AttributionController::OnEventFailed;
    config.onSessionTracked = &AttributionController::OnSessionTracked;
    config.onSessionFailed = &AttributionController::OnSessionFailed;
    config.secretId = token.SecretId;
    config.secretInfo = {token.Info1, token.Info2, token.Info3, token.Info4};

    // On a restart the new service is built first and the previous one is then destroyed, so a
    // pointer kept from Service() does not outlive a reconnect.
    _service = std::make_unique<AttributionService>(std::move(config), platform.Analytics("attribution"));
    _service->Start();
    // Set last, so pause and resume are forwarded only after Start() has returned.
    _isEnabled = true;
}

void AttributionController::OnEventTracked(const AttributionEventSuccess& answer) {
    LogAnswer(Aeon::LogLevel::Info, "Event tracked successfully!", answer);
}

void AttributionController::OnEventFailed(const AttributionEventFailure& answer) {
    LogAnswer(Aeon::LogLevel::Warning, "Event tracking failed!", answer);
}

void AttributionController::OnSessionTracked(const AttributionSessionSuccess& answer) {
    LogAnswer(Aeon::LogLevel::Info, "Session tracked successfully!", answer);
}

void AttributionController::OnSessionFailed(const AttributionSessionFailure& answer) {
    LogAnswer(Aeon::LogLevel::Warning, "Session tracking failed!", answer);
}

} // namespace Orvane::Common::Modules::Networking
