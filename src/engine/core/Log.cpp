/*
 * Writes each log line to stderr and the file under one lock, then hands the bare message to the
 * listeners once the lock is released. All settings live in one process-wide state that the static
 * methods share. The size of the file is counted as lines are written, and the file is rotated
 * after the line that reaches the bound or on opening a file that is already full.
 */
#include "engine/core/Log.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <mutex>
#include <vector>

namespace Aeon {
namespace {

// The fields are read and changed only with the mutex held.
struct LogState {
    std::mutex mutex; // the test HTTP server and SDL callbacks may log from their threads
    std::vector<std::pair<int, Log::Listener>> listeners;
    int nextId = 1;
    std::FILE* file = nullptr;
    std::string path;
    long long fileBytes = 0;
    long long maxFileBytes = Log::DefaultMaxFileBytes;
    bool toStderr = true;
};

// Created at first use, which C++ makes thread-safe, so logging also works while other static
// objects are being set up.
LogState& State() {
    static LogState state;
    return state;
}

// The file grown past its bound becomes "<path>.1" (replacing the one before) and a new file starts, so the log
// never holds more than two bounds' worth. Called with the lock held.
void RotateIfFull(LogState& s) {
    if (!s.file || s.fileBytes < s.maxFileBytes) return;
    std::fclose(s.file);
    const std::string older = s.path + ".1";
    // Removed first because whether rename replaces an existing file depends on the platform.
    std::remove(older.c_str());
    std::rename(s.path.c_str(), older.c_str());
    // If this fails the file is null, and later lines go only to stderr and the listeners.
    s.file = std::fopen(s.path.c_str(), "a");
    s.fileBytes = 0;
}

// The text takes 23 characters and a terminator, which fits the 32 of the buffer.
void FormatClock(char (&out)[32]) {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    const int millis = static_cast<int>(duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000);
    std::tm local{};
    // The _r form fills the caller's own struct instead of a buffer shared by the whole process.
    localtime_r(&seconds, &local);
    // Each field reduced to its width, so the text always fits (and the compiler can see that it does).
    auto field = [](int value, unsigned modulo) { return static_cast<unsigned>(value) % modulo; };
    std::snprintf(out, sizeof out, "%04u-%02u-%02u %02u:%02u:%02u.%03u", field(local.tm_year + 1900, 10000),
                  field(local.tm_mon + 1, 100), field(local.tm_mday, 100), field(local.tm_hour, 100),
                  field(local.tm_min, 100), field(local.tm_sec, 100), field(millis, 1000));
}

} // namespace

const char* LogLevelName(LogLevel level) {
    switch (level) {
    case LogLevel::Info:
        return "INFO";
    case LogLevel::Warning:
        return "WARNING";
    case LogLevel::Error:
        return "ERROR";
    case LogLevel::Exception:
        return "EXCEPTION";
    }
    // Reached only by a value outside the enumeration, such as one cast from an integer.
    return "INFO";
}

void Log::Write(LogLevel level, std::string_view message) {
    LogState& s = State();
    std::vector<Listener> listeners;
    {
        std::lock_guard lock(s.mutex);
        char clock[32];
        FormatClock(clock);
        // The message is a view that need not end in a zero byte, so its length is passed as the
        // precision.
        if (s.toStderr)
            std::fprintf(stderr, "%s %s %.*s\n", clock, LogLevelName(level), static_cast<int>(message.size()),
                         message.data());
        if (s.file) {
            const int written = std::fprintf(s.file, "%s %s %.*s\n", clock, LogLevelName(level),
                                             static_cast<int>(message.size()), message.data());
            // Flushed line by line, so that the last lines are not lost in the buffer if the
            // program dies.
            std::fflush(s.file);
            // A failed write returns a negative number, which must not lower the count.
            if (written > 0) s.fileBytes += written;
            RotateIfFull(s);
        }
        if (s.listeners.empty()) return;
        listeners.reserve(s.listeners.size());
        // The callbacks are copied, so one that adds or removes listeners does not disturb the
        // loop below. A listener removed by another thread after this copy can still get this one
        // message.
        for (auto& l : s.listeners)
            listeners.push_back(l.second);
    }
    // Listeners run outside the lock so that one may log or remove itself.
    for (auto& l : listeners)
        l(level, message);
}

int Log::AddListener(Listener listener) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    // Ids count up from 1, and removing a listener does not free its id for another.
    const int id = s.nextId++;
    s.listeners.emplace_back(id, std::move(listener));
    return id;
}

void Log::RemoveListener(int id) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    std::erase_if(s.listeners, [id](const auto& l) { return l.first == id; });
}

bool Log::SetFile(const std::string& path) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    // The old file is closed before the new one is tried, so a failure leaves no log file at all.
    if (s.file) std::fclose(s.file);
    s.path = path;
    s.file = std::fopen(path.c_str(), "a");
    if (!s.file) {
        std::fprintf(stderr, "ERROR cannot open the log file %s\n", path.c_str());
        return false;
    }
    // An appended file may report position zero until it is moved to its end. What earlier runs
    // wrote thus counts towards the bound.
    std::fseek(s.file, 0, SEEK_END);
    s.fileBytes = std::ftell(s.file);
    RotateIfFull(s);
    return true;
}

void Log::CloseFile() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    if (s.file) std::fclose(s.file);
    s.file = nullptr;
}

void Log::SetMaxFileBytes(long long bytes) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    // Zero or less brings back the default. A lower bound takes effect with the next line written,
    // not here.
    s.maxFileBytes = bytes > 0 ? bytes : DefaultMaxFileBytes;
}

void Log::SetStderr(bool enabled) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.toStderr = enabled;
}

} // namespace Aeon
