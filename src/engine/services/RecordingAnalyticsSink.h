#pragma once

#include "engine/services/AnalyticsSink.h"

#include <vector>

namespace Aeon::Services {

// Keeps every report for a test to read. Events without a time get the fixed time the test set.
class RecordingAnalyticsSink final : public AnalyticsSink {
public:
    void Report(const AnalyticsEvent& event) override {
        _events.push_back(event);
        if (_events.back().unixMilliseconds == 0) {
            _events.back().unixMilliseconds = _now;
        }
    }

    const std::vector<AnalyticsEvent>& Events() const { return _events; }
    void SetNow(int64_t unixMilliseconds) { _now = unixMilliseconds; }
    void Clear() { _events.clear(); }

private:
    std::vector<AnalyticsEvent> _events;
    int64_t _now = 1;
};

} // namespace Aeon::Services
