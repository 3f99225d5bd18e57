/*
 * Turns one event into an optional log line and a report to the platform's sink for the named
 * service. The log line is written before the sink is looked up, so it appears even where the
 * platform has no such sink.
 */
#include "game/analytics/AnalyticsReport.h"

#include <string>
#include <variant>

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"

namespace Tessel::Aeonfold::Analytics {

namespace {

std::string ValueText(const Aeon::Services::AnalyticsValue& value) {
    struct Writer {
        std::string operator()(const std::string& text) const { return text; }
        std::string operator()(int64_t number) const { return std::to_string(number); }
        // Prints six decimals, so 1.5 reads "1.500000" in the log; the sink still gets the number
        // itself.
        std::string operator()(double number) const { return std::to_string(number); }
        std::string operator()(bool flag) const { return flag ? "true" : "false"; }
    };
    // Writer has to accept each alternative of the variant, or this call does not compile.
    return std::visit(Writer{}, value);
}

} // namespace

void SendAnalyticsReport(std::string_view service, std::string_view logPrefix, bool logToConsole,
                         std::string_view eventName, Aeon::Services::AnalyticsParameters parameters) {
    if (logToConsole) {
        std::string line(logPrefix);
        line += eventName;
        for (const auto& [key, value] : parameters)
            line += " " + key + "=" + ValueText(value);
        Aeon::Log::Info(line);
    }
    Aeon::Services::AnalyticsSink* sink = Aeon::Platform::Current().Analytics(service);
    if (!sink) return;
    Aeon::Services::AnalyticsEvent event;
    event.name = std::string(eventName);
    // The move has to stay after the log loop, which still reads the parameters.
    event.parameters = std::move(parameters);
    sink->Report(event);
}

} // namespace Tessel::Aeonfold::Analytics
