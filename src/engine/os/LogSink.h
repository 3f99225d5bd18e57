#pragma once

#include <functional>
#include <string_view>

namespace Aeon::Os {

enum class LogLevel { Info, Warning, Error };

// Where a platform service writes its log lines. The services do not know the engine log; whoever creates a service
// hands it a sink that forwards to it. An empty sink drops the lines.
using LogSink = std::function<void(LogLevel, std::string_view)>;

inline void Emit(const LogSink& sink, LogLevel level, std::string_view message) {
    if (sink) {
        sink(level, message);
    }
}

} // namespace Aeon::Os
