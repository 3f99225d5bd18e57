/*
 * Answers a connectivity command with a coroutine that looks at the state of a web request once a
 * frame until it succeeds or the time is used up. ConnectionRequest sends the request, and its
 * response callback writes _lastAttemptState, which the loop in CheckConnection reads. The result
 * goes into _state, which the contract's InternetStatus follows. StopCheck ends both coroutine and
 * request, and it runs before a new check as well as on disable and destroy, so checks do not
 * overlap.
 */
#include "framework/modules/networking/NetworkManager.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Platform.h"
#include "framework/extensions/ContractExtension.h"
#include "framework/modules/Modules.h"

namespace Orvane::Common::Modules::Networking {

using Orvane::Common::Extensions::ContractExtension;

const char* InternetStatusName(InternetStatus status) {
    switch (status) {
    case InternetStatus::None:
        return "None";
    case InternetStatus::Connected:
        return "Connected";
    case InternetStatus::NotReachable:
        return "NotReachable";
    }
    // Reached only by a value that is none of the enumerators.
    return "?";
}

void NetworkManager::OnEnable() {
    if (const Aeon::Services::Settings* settings = Aeon::Platform::Current().settings) {
        _testAddress = settings->GetString("network.testAddress", _testAddress);
        _timeout = static_cast<float>(settings->GetNumber("network.timeout", _timeout));
    }
    // Written as a negated comparison so that NaN is caught too; a plain "less than 0" would be
    // false for it. With 0 the check loop is never entered and the result is NotReachable.
    if (!(_timeout >= 0.0f)) {
        Aeon::Log::Warning("NetworkManager: a negative time-out is not usable; checks end at once");
        _timeout = 0.0f;
    }

    _contract = ContractExtension::Get<CNetworkManager>(this, "");
    _lifeTimeDisposables.Add(_contract->UpdateConnectionStatus.Subscribe([this] { OnCheckInternetConnection(); }));
    // Reset before the contract follows it, so a module enabled again does not show the result of
    // a check from its earlier life.
    _state.SetValue(InternetStatus::None);
    _contract->InternetStatus.Follow(_state.AsObservable());
    // The registration ends with the module: a disabled module answers no checks.
    _lifeTimeDisposables.Add(Modules::All.Register(_contract));
}

void NetworkManager::OnDisable() {
    StopCheck();
    _lifeTimeDisposables.Clear();
}

void NetworkManager::OnDestroy() {
    // The response callback captures this, so a request still in flight must not outlive the
    // component.
    StopCheck();
}

void NetworkManager::OnCheckInternetConnection() {
    StopCheck();
    _waiterForInternet = CheckConnection(_timeout);
}

void NetworkManager::StopCheck() {
    _waiterForInternet.Cancel();
    StopRequest();
}

void NetworkManager::StopRequest() {
    // 0 means no request is in flight. The callback also sets it, so a request that has been
    // answered is not cancelled afterwards.
    if (_www == 0) return;
    if (Aeon::Services::HttpClient* http = Aeon::Platform::Current().http) http->Cancel(_www);
    _www = 0;
}

Aeon::Async::Task NetworkManager::CheckConnection(float timer) {
    float t = 0.0f;
    _lastAttemptState = ConnectionAttemptState::None;
    // While the state is Wait neither branch acts and the pass only counts time. With a timer of 5
    // and frames of 0.5 s there are at most 10 passes.
    while (t < timer) {
        if (_lastAttemptState == ConnectionAttemptState::None || _lastAttemptState == ConnectionAttemptState::Error) {
            ConnectionRequest(); // a failed request is sent again on the next frame, as long as time allows
        } else if (_lastAttemptState == ConnectionAttemptState::Success) {
            break;
        }
        t += Aeon::Time::DeltaTime();
        co_await Aeon::Async::NextFrame();
    }
    // The state is read again after the loop, so a success that arrives during the last wait still
    // counts although the time is up. A request still waiting counts as NotReachable.
    const InternetStatus result =
        _lastAttemptState == ConnectionAttemptState::Success ? InternetStatus::Connected : InternetStatus::NotReachable;
    // The request goes before the result is published: a subscriber may start the next check right away.
    StopRequest();
    _state.SetValue(result);
}

void NetworkManager::ConnectionRequest() {
    Aeon::Services::HttpClient* http = Aeon::Platform::Current().http;
    if (!http) {
        // The Error state set below brings the loop back here on the next frame, so without this
        // flag the warning would be logged every frame of the check.
        if (!_missingServiceReported) {
            _missingServiceReported = true;
            Aeon::Log::Warning("NetworkManager: no web client on this platform; the internet is not reachable");
        }
        _lastAttemptState = ConnectionAttemptState::Error;
        return;
    }
    StopRequest();
    _lastAttemptState = ConnectionAttemptState::Wait;

    Aeon::Services::HttpRequest request;
    request.method = Aeon::Services::HttpMethod::Get;
    request.url = _testAddress;
    // A request never needs to outlive the check that sent it.
    request.timeout = std::chrono::milliseconds(std::max<long long>(1, std::llround(std::ceil(_timeout * 1000.0f))));
    _www = http->Send(std::move(request), [this](const Aeon::Services::HttpResponse& response) {
        _www = 0;
        _lastAttemptState = response.Succeeded() ? ConnectionAttemptState::Success : ConnectionAttemptState::Error;
    });
}

} // namespace Orvane::Common::Modules::Networking
