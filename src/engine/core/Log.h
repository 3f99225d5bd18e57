#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace Aeon {

enum class LogLevel { Info, Warning, Error, Exception };

const char* LogLevelName(LogLevel level);

// The engine log. Every line goes to the listeners, to stderr (unless muted) and to the log file once one is set:
// "YYYY-MM-DD HH:MM:SS.mmm LEVEL message", in local time. The file is bounded: past its size limit it is renamed
// "<file>.1" (replacing the older one) and a new one begins.
class Log {
public:
    using Listener = std::function<void(LogLevel, std::string_view)>;

    static void Info(std::string_view message) { Write(LogLevel::Info, message); }
    static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
    static void Error(std::string_view message) { Write(LogLevel::Error, message); }
    static void Exception(std::string_view message) { Write(LogLevel::Exception, message); }
    static void Write(LogLevel level, std::string_view message);

    // Returns an id for RemoveListener.
    static int AddListener(Listener listener);
    static void RemoveListener(int id);

    // Opens (appending) the log file; false with an ERROR on stderr when it cannot be opened.
    static bool SetFile(const std::string& path);
    static constexpr long long DefaultMaxFileBytes = 8ll * 1024 * 1024;
    static void SetMaxFileBytes(long long bytes);
    static void CloseFile();
    static void SetStderr(bool enabled);
};

} // namespace Aeon
