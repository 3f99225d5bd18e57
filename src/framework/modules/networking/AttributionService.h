#pragma once
#include <array>
#include <functional>
#include <optional>
#include <string>

#include "engine/os/LogSink.h"
#include "engine/services/AnalyticsSink.h"
#include "engine/services/Secret.h"

namespace Orvane::Common::Modules::Networking {

// What the service answers about one tracked event or session. A field the answer lacks stays empty.
struct AttributionEventSuccess {
    std::optional<std::string> Message, Timestamp, Adid, EventToken, CallbackId, JsonResponse;
};
struct AttributionEventFailure {
    std::optional<std::string> Message, Timestamp, Adid, EventToken, CallbackId, JsonResponse;
    bool WillRetry = false;
};
struct AttributionSessionSuccess {
    std::optional<std::string> Message, Timestamp, Adid, JsonResponse;
};
struct AttributionSessionFailure {
    std::optional<std::string> Message, Timestamp, Adid, JsonResponse;
    bool WillRetry = false;
};

struct AttributionConfig {
    Aeon::Services::Secret appToken;
    std::string environment = "sandbox"; // "sandbox" or "production"
    std::string logLevel = "info";       // verbose, debug, info, warn, error, assert or suppress
    Aeon::Os::LogSink log;
    std::function<void(const AttributionEventSuccess&)> onEventTracked;
    std::function<void(const AttributionEventFailure&)> onEventFailed;
    std::function<void(const AttributionSessionSuccess&)> onSessionTracked;
    std::function<void(const AttributionSessionFailure&)> onSessionFailed;
    // The app secret: its id and its four parts.
    Aeon::Services::Secret secretId;
    std::array<Aeon::Services::Secret, 4> secretInfo;
};

// The install-attribution service as this program runs it: sessions and events are reported to an analytics sink
// and each report is answered through the callbacks at once. The token and the secret are what a remote service
// would sign its requests with; here they only decide whether the service may start, and they never reach the sink
// or the log.
class AttributionService {
public:
    AttributionService(AttributionConfig config, Aeon::Services::AnalyticsSink* sink);

    // Opens the first session; refused (session-failed callback) without a token or a sink.
    void Start();
    void OnPause();
    void OnResume();
    // Reports one attribution event by its token; refused before Start.
    void TrackEvent(const std::string& eventToken, const std::string& callbackId = {});

    bool IsStarted() const { return _started; }
    bool IsPaused() const { return _paused; }
    const std::string& Environment() const { return _config.environment; }

private:
    bool Report(const std::string& name, Aeon::Services::AnalyticsParameters parameters, std::string& jsonLine);
    void Say(Aeon::Os::LogLevel level, const std::string& text) const;
    void SessionFailed(const std::string& message) const;

    AttributionConfig _config;
    Aeon::Services::AnalyticsSink* _sink;
    bool _started = false;
    bool _paused = false;
};

} // namespace Orvane::Common::Modules::Networking
