#pragma once

#include <functional>
#include <string_view>

namespace Aeon::Audio {

enum class LogLevel { Info, Warning, Error };

// Where the audio layer writes its log lines. It does not know the engine log; whoever creates a backend hands it a
// sink that forwards there. An empty sink drops the lines.
using LogSink = std::function<void(LogLevel, std::string_view)>;

inline void Emit(const LogSink& sink, LogLevel level, std::string_view message) {
    if (sink) {
        sink(level, message);
    }
}

} // namespace Aeon::Audio
