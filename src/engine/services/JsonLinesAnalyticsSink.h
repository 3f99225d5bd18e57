#pragma once

#include "engine/os/LogSink.h"
#include "engine/services/AnalyticsSink.h"

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>

namespace Aeon::Services {

// Clock for event times: milliseconds since 1970 in UTC (the platform's wall clock; the system's when none is given).
using UnixClock = std::function<int64_t()>;

// Appends each report as one JSON object on its own line to <data-dir>/analytics/<service>.jsonl:
//   {"event":"NEW_HUMAN","time":1700000000000,"params":{"civ_id":3,"human_id":"1_2"}}
// The folder is created when needed. Each line goes to the file with one write, so a crash loses at most the
// report being written and never leaves half a line before a good one. When the file cannot be written, the
// first failure is logged and the reports are dropped until writing works again, which is logged too.
class JsonLinesAnalyticsSink final : public AnalyticsSink {
public:
    // service names the file: letters, digits, '-' and '_' only; anything else is a programming error and throws
    // std::invalid_argument.
    JsonLinesAnalyticsSink(std::filesystem::path dataDir, std::string service, Os::LogSink log = {},
                           UnixClock clock = {});
    ~JsonLinesAnalyticsSink() override;
    JsonLinesAnalyticsSink(const JsonLinesAnalyticsSink&) = delete;
    JsonLinesAnalyticsSink& operator=(const JsonLinesAnalyticsSink&) = delete;

    void Report(const AnalyticsEvent& event) override;

    const std::filesystem::path& FilePath() const { return _filePath; }
    std::size_t DroppedCount() const { return _droppedCount; }

private:
    bool EnsureOpen(std::string& error);
    void Fail(const std::string& error);
    void CloseFile();

    std::filesystem::path _filePath;
    std::string _service;
    Os::LogSink _log;
    UnixClock _clock;
    int _fd = -1;
    bool _failing = false;
    std::size_t _droppedCount = 0;
};

// The JSON line of one event, without the line break. Exposed for the sinks and their tests.
std::string AnalyticsEventToJsonLine(const AnalyticsEvent& event);

} // namespace Aeon::Services
