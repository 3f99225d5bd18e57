#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <variant>

namespace Aeon::Services {

// A parameter value: text, a whole number, a fractional number or a flag.
using AnalyticsValue = std::variant<std::string, int64_t, double, bool>;
using AnalyticsParameters = std::map<std::string, AnalyticsValue>;

struct AnalyticsEvent {
    std::string name;
    AnalyticsParameters parameters;
    int64_t unixMilliseconds = 0; // when it happened; 0 lets the sink stamp it with its clock
};

// One analytics service: it takes reports and never answers. Reporting must be cheap and must not fail the
// caller; a sink that cannot deliver says so in its log.
class AnalyticsSink {
public:
    virtual ~AnalyticsSink() = default;
    virtual void Report(const AnalyticsEvent& event) = 0;
};

} // namespace Aeon::Services
