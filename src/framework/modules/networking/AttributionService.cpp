/*
 * Sends session and event records to an analytics sink and tells the configured callbacks how
 * starting and event tracking went before the call returns. Start comes first: it sets _started,
 * which OnPause, OnResume and TrackEvent check before they report anything. Records reach the sink
 * through Report, which also hands back the JSON line that the success callbacks carry. A refused
 * start or event is logged through Say and then passed to its failure callback if one is set,
 * while a pause or resume out of turn is ignored without a word.
 */
#include "framework/modules/networking/AttributionService.h"

#include <chrono>
#include <ctime>

#include "engine/platform/Platform.h"
#include "engine/services/JsonLinesAnalyticsSink.h"

namespace Orvane::Common::Modules::Networking {

namespace {

// The division drops the milliseconds, so 1999 ms becomes second 1 and the text ends in 00:00:01Z.
std::string UtcTimestamp(int64_t unixMilliseconds) {
    const std::time_t seconds = static_cast<std::time_t>(unixMilliseconds / 1000);
    std::tm parts{};
    // gmtime_r fills the local struct, where gmtime would share one static buffer between callers.
    gmtime_r(&seconds, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &parts);
    return text;
}

// How much of its own chatter the service writes: info lines up to "info", warnings up to "assert".
int Verbosity(const std::string& logLevel) {
    // The match is exact and case-sensitive. An unknown word, "Info" for example, falls through to
    // 1, which lets warnings out but no info lines.
    if (logLevel == "verbose" || logLevel == "debug" || logLevel == "info") return 2;
    if (logLevel == "suppress") return 0;
    return 1;
}

} // namespace

AttributionService::AttributionService(AttributionConfig config, Aeon::Services::AnalyticsSink* sink)
    : _config(std::move(config)), _sink(sink) {}

void AttributionService::Say(Aeon::Os::LogLevel level, const std::string& text) const {
    // Each level other than Info needs only 1. With "warn" the verbosity is 1, so a warning passes
    // (1 >= 1) and an info line does not (1 >= 2).
    const int needed = level == Aeon::Os::LogLevel::Info ? 2 : 1;
    if (Verbosity(_config.logLevel) >= needed) Aeon::Os::Emit(_config.log, level, "Attribution: " + text);
}

// Leaves _started untouched, so a later Start goes through the same checks again. WillRetry is
// false because nothing here schedules another attempt.
void AttributionService::SessionFailed(const std::string& message) const {
    Say(Aeon::Os::LogLevel::Warning, message);
    if (!_config.onSessionFailed) return;
    AttributionSessionFailure failure;
    failure.Message = message;
    failure.Timestamp = UtcTimestamp(Aeon::Platform::UnixMilliseconds());
    failure.WillRetry = false;
    _config.onSessionFailed(failure);
}

bool AttributionService::Report(const std::string& name, Aeon::Services::AnalyticsParameters parameters,
                                std::string& jsonLine) {
    if (!_sink) return false;
    Aeon::Services::AnalyticsEvent event;
    event.name = name;
    event.parameters = std::move(parameters);
    event.unixMilliseconds = Aeon::Platform::UnixMilliseconds();
    _sink->Report(event);
    // The line is built from the very event the sink was given, so one clock reading serves both.
    jsonLine = Aeon::Services::AnalyticsEventToJsonLine(event);
    return true;
}

void AttributionService::Start() {
    if (_started) return;
    if (_config.appToken.Empty()) return SessionFailed("no app token is configured; the service does not start");
    if (!_sink) return SessionFailed("no attribution sink on this platform; the service does not start");

    std::string line;
    Report("session_start", {{"environment", _config.environment}}, line);
    // The flags change before the callback runs, so a handler that tracks an event from inside
    // onSessionTracked finds the service started.
    _started = true;
    _paused = false;
    Say(Aeon::Os::LogLevel::Info, "started in the " + _config.environment + " environment");
    if (!_config.onSessionTracked) return;
    AttributionSessionSuccess success;
    success.Message = "Session recorded";
    success.Timestamp = UtcTimestamp(Aeon::Platform::UnixMilliseconds());
    success.JsonResponse = line;
    _config.onSessionTracked(success);
}

void AttributionService::OnPause() {
    // A repeated pause is dropped here and a resume without a pause is dropped in OnResume, so the
    // two records alternate in the sink.
    if (!_started || _paused) return;
    _paused = true;
    std::string line;
    Report("session_pause", {{"environment", _config.environment}}, line);
    Say(Aeon::Os::LogLevel::Info, "session paused");
}

void AttributionService::OnResume() {
    if (!_started || !_paused) return;
    _paused = false;
    std::string line;
    Report("session_resume", {{"environment", _config.environment}}, line);
    Say(Aeon::Os::LogLevel::Info, "session resumed");
}

void AttributionService::TrackEvent(const std::string& eventToken, const std::string& callbackId) {
    const std::string timestamp = UtcTimestamp(Aeon::Platform::UnixMilliseconds());
    std::string line;
    Aeon::Services::AnalyticsParameters parameters{{"event_token", eventToken}, {"environment", _config.environment}};
    if (!callbackId.empty()) parameters["callback_id"] = callbackId;
    // The checks run left to right, so nothing is sent before Start or for an empty token. Start
    // refuses a null sink, so once _started is set Report has one and the two messages below cover
    // the refusals; with both causes present, the first is named. _paused is not consulted: events
    // are still reported during a pause.
    if (!_started || eventToken.empty() || !Report("event", std::move(parameters), line)) {
        const std::string message = !_started ? "the service is not started" : "the event has no token";
        Say(Aeon::Os::LogLevel::Warning, "event not tracked: " + message);
        if (!_config.onEventFailed) return;
        AttributionEventFailure failure;
        failure.Message = message;
        failure.Timestamp = timestamp;
        // Empty arguments leave the optional unset, so a handler can tell a missing value from a
        // given one.
        if (!eventToken.empty()) failure.EventToken = eventToken;
        if (!callbackId.empty()) failure.CallbackId = callbackId;
        failure.WillRetry = false;
        _config.onEventFailed(failure);
        return;
    }
    if (!_config.onEventTracked) return;
    AttributionEventSuccess success;
    success.Message = "Event recorded";
    success.Timestamp = timestamp;
    success.EventToken = eventToken;
    if (!callbackId.empty()) success.CallbackId = callbackId;
    success.JsonResponse = line;
    _config.onEventTracked(success);
}

} // namespace Orvane::Common::Modules::Networking
