/*
 * Appends analytics events to a file per service, one JSON object to a line. Report stamps and
 * serialises the event, opens the file on demand and writes to it. A failure closes the
 * descriptor, drops that report and is logged only when a run of failures begins; the next report
 * tries a fresh open, and the first success logs the recovery.
 */
#include "engine/services/JsonLinesAnalyticsSink.h"

#include <chrono>

#include <nlohmann/json.hpp>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <stdexcept>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace Aeon::Services {
namespace {

// The name becomes part of a file name, so separators and dots are refused and the path stays
// inside the analytics directory. Plain character ranges keep the test independent of the locale.
bool IsServiceName(const std::string& service) {
    if (service.empty() || service.size() > 64) {
        return false;
    }
    for (const char c : service) {
        const bool ok =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
        if (!ok) {
            return false;
        }
    }
    return true;
}

// Writes all of text, retrying after interruptions and short writes.
bool WriteAll(int fd, const std::string& text, std::string& error) {
    std::size_t written = 0;
    while (written < text.size()) {
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            error = n < 0 ? std::strerror(errno) : "nothing was written";
            return false;
        }
        written += static_cast<std::size_t>(n);
    }
    return true;
}

} // namespace

std::string AnalyticsEventToJsonLine(const AnalyticsEvent& event) {
    // Starts as an explicit object so that an event without parameters is written with {} and not
    // null.
    nlohmann::ordered_json parameters = nlohmann::ordered_json::object();
    for (const auto& entry : event.parameters) {
        // The visit hands over the value in its own type, so a number stays a number in the JSON
        // instead of becoming text.
        std::visit([&](const auto& v) { parameters[entry.first] = v; }, entry.second);
    }
    nlohmann::ordered_json line;
    line["event"] = event.name;
    line["time"] = event.unixMilliseconds;
    line["params"] = std::move(parameters);
    // Text that is not valid UTF-8 is mended rather than refused: a report is never worth an exception. Numbers
    // that JSON cannot hold (infinities, NaN) are written as null.
    return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

JsonLinesAnalyticsSink::JsonLinesAnalyticsSink(std::filesystem::path dataDir, std::string service, Os::LogSink log,
                                               UnixClock clock)
    : _service(std::move(service)), _log(std::move(log)), _clock(std::move(clock)) {
    // Without a platform clock (a sink made on its own) the reports carry the system's time.
    if (!_clock)
        _clock = [] {
            using namespace std::chrono;
            return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
        };
    // Checked before the path is built. The file itself is not opened until the first report.
    if (!IsServiceName(_service)) {
        throw std::invalid_argument("analytics service name must be letters, digits, '-' or '_'");
    }
    _filePath = std::move(dataDir) / "analytics" / (_service + ".jsonl");
}

JsonLinesAnalyticsSink::~JsonLinesAnalyticsSink() {
    CloseFile();
}

void JsonLinesAnalyticsSink::Report(const AnalyticsEvent& event) {
    std::string line;
    // A time of 0 means the event carries none yet. The event is const, so a copy receives the
    // clock's time.
    if (event.unixMilliseconds == 0 && _clock) {
        AnalyticsEvent stamped = event;
        stamped.unixMilliseconds = _clock();
        line = AnalyticsEventToJsonLine(stamped);
    } else {
        line = AnalyticsEventToJsonLine(event);
    }
    // JSON escapes line breaks inside strings, so this is the line's only raw one and marks the
    // end of the report.
    line += '\n';

    std::string error;
    if (!EnsureOpen(error) || !WriteAll(_fd, line, error)) {
        // The file may have been swept away beneath us; the next report opens it afresh.
        CloseFile();
        Fail(error);
        return;
    }
    if (_failing) {
        _failing = false;
        Os::Emit(_log, Os::LogLevel::Info,
                 "Analytics " + _service + ": writing again after dropping " + std::to_string(_droppedCount) +
                     " reports");
    }
}

bool JsonLinesAnalyticsSink::EnsureOpen(std::string& error) {
    // The descriptor stays open between reports, so the directory and open calls run only on first
    // use or after a failure.
    if (_fd >= 0) {
        return true;
    }
    std::error_code code;
    std::filesystem::create_directories(_filePath.parent_path(), code);
    if (code) {
        error = "cannot create " + _filePath.parent_path().string() + ": " + code.message();
        return false;
    }
    // O_APPEND places each write at the file's current end, which keeps the reports of earlier
    // runs.
    _fd = ::open(_filePath.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (_fd < 0) {
        error = "cannot open " + _filePath.string() + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

void JsonLinesAnalyticsSink::Fail(const std::string& error) {
    // Counted before the early return, so reports dropped silently are included. If a new sink's
    // first three reports fail, one error is logged and the count reaches 3, which the next
    // successful report names.
    ++_droppedCount;
    if (_failing) {
        return;
    }
    _failing = true;
    Os::Emit(_log, Os::LogLevel::Error,
             "Analytics " + _service + ": " + error + "; reports are dropped until writing works again");
}

void JsonLinesAnalyticsSink::CloseFile() {
    if (_fd >= 0) {
        ::close(_fd);
        // Marks the file as closed, so a second call does nothing and EnsureOpen opens it again.
        _fd = -1;
    }
}

} // namespace Aeon::Services
