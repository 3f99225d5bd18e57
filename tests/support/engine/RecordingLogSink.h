/*
 * Keeps log lines in memory so that a test can look at them afterwards: the callback from Sink
 * appends to _lines, and the query methods scan that list in the order of arrival.
 */
#pragma once

#include "engine/os/LogSink.h"

#include <cstddef>
#include <string>
#include <vector>

namespace Aeon::Testing {

// Collects what a platform service logs. Sink() must not outlive this object.
class RecordingLogSink {
public:
    struct Line {
        Os::LogLevel level;
        std::string text;
    };

    Os::LogSink Sink() {
        // The text is copied because a string_view does not own its characters. The lambda holds a
        // bare pointer to this object.
        return [this](Os::LogLevel level, std::string_view text) { _lines.push_back({level, std::string(text)}); };
    }

    const std::vector<Line>& Lines() const { return _lines; }

    // Counts this exact level, not the levels above it.
    std::size_t Count(Os::LogLevel level) const {
        std::size_t count = 0;
        for (const Line& line : _lines) {
            count += line.level == level ? 1 : 0;
        }
        return count;
    }

    bool AnyContains(const std::string& part) const {
        for (const Line& line : _lines) {
            if (line.text.find(part) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

private:
    std::vector<Line> _lines;
};

} // namespace Aeon::Testing
