#pragma once
#include <memory>

#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/FieldBinder.h"
#include "engine/rx/Disposable.h"
#include "framework/modules/networking/AttributionService.h"
#include "framework/modules/networking/CAttributionController.h"
#include "framework/modules/networking/CNetworkManager.h"

namespace Orvane::Common::Modules::Networking {

// Starts install attribution once the device is online. It asks the connectivity module for a check, waits for its
// first result, then starts the service on every "Connected" that follows a loss of the connection. The token, the
// environment and the app secret come from the platform's service settings ("attribution.*") and never reach a log.
class AttributionController : public Aeon::Component {
public:
    void Fields(Aeon::FieldBinder& f) override { f("_disableLogic", _disableLogic); }
    void OnEnable() override;
    void OnDisable() override;
    void OnApplicationPause(bool paused) override;

    bool IsServiceEnabled() const { return _isEnabled; }
    // The running service, or null before the first start; events the game wants attributed go through it.
    AttributionService* Service() const { return _service.get(); }

    // The callbacks' log lines: the outcome first, then one line per field the answer carries.
    static void OnEventTracked(const AttributionEventSuccess& answer);
    static void OnEventFailed(const AttributionEventFailure& answer);
    static void OnSessionTracked(const AttributionSessionSuccess& answer);
    static void OnSessionFailed(const AttributionSessionFailure& answer);

private:
    Aeon::Async::Task WaitForNetworkAndRegister();
    void OnInternetStatus(InternetStatus status);
    void StartService();

    bool _disableLogic = false;
    bool _isEnabled = false;
    std::shared_ptr<CNetworkManager> _network;
    std::shared_ptr<CAttributionController> _contract;
    std::unique_ptr<AttributionService> _service;
    Aeon::Rx::CompositeDisposable _lifeTimeDisposables;
};

} // namespace Orvane::Common::Modules::Networking
