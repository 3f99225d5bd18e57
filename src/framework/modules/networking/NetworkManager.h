#pragma once
#include <memory>
#include <string>

#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/FieldBinder.h"
#include "engine/rx/Disposable.h"
#include "engine/rx/ReactiveProperty.h"
#include "engine/services/HttpClient.h"
#include "framework/modules/networking/CNetworkManager.h"
#include "framework/modules/networking/InternetStatus.h"

namespace Orvane::Common::Modules::Networking {

// Tells the rest of the game whether the device can reach the internet. It does not watch the connection: a check
// runs when someone executes UpdateConnectionStatus. A check sends one plain request to a well-known address and
// resends it each frame after a failure, until one succeeds or the time-out has passed.
class NetworkManager : public Aeon::Component {
public:
    using InternetStatus = Networking::InternetStatus;
    using ConnectionAttemptState = Networking::ConnectionAttemptState;

    static constexpr const char* DefaultTestAddress = "https://www.example.com/";

    // The settings file may point the check elsewhere or change its time-out ("network.testAddress",
    // "network.timeout"); otherwise the editor values hold.
    void Fields(Aeon::FieldBinder& f) override {
        f("_testAddress", _testAddress);
        f("_timeout", _timeout);
    }
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    const std::string& TestAddress() const { return _testAddress; }
    float Timeout() const { return _timeout; }
    ConnectionAttemptState LastAttemptState() const { return _lastAttemptState; }

private:
    void OnCheckInternetConnection();
    Aeon::Async::Task CheckConnection(float timer);
    void ConnectionRequest();
    void StopRequest();
    void StopCheck();

    std::string _testAddress = DefaultTestAddress;
    float _timeout = 5.0f;

    ConnectionAttemptState _lastAttemptState = ConnectionAttemptState::None;
    Aeon::Services::HttpRequestId _www = 0;
    Aeon::Async::Task _waiterForInternet;
    Aeon::Rx::ReactiveProperty<InternetStatus> _state{InternetStatus::None};
    std::shared_ptr<CNetworkManager> _contract;
    Aeon::Rx::CompositeDisposable _lifeTimeDisposables;
    bool _missingServiceReported = false;
};

} // namespace Orvane::Common::Modules::Networking
