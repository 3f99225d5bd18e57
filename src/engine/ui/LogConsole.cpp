/*
 * Keeps a bounded queue of shortened log lines and rewrites the Text beside it in full for each
 * message. OnEnable hooks Add into the log and OnDisable unhooks it; a listener id of 0 means not
 * listening, so repeating either call does nothing.
 */
#include "engine/ui/LogConsole.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"

namespace Aeon {

void LogConsole::Fields(FieldBinder& f) {
    f("_lines", _lines);
    f("_maxLineLength", _maxLineLength);
    // Both limits are later cast to size_t, where a negative value would turn into a huge one and
    // lift the limit.
    if (_lines < 1) _lines = 1;
    if (_maxLineLength < 8) _maxLineLength = 8;
}

void LogConsole::OnEnable() {
    if (_listener) return;
    _listener = Log::AddListener([this](LogLevel level, std::string_view message) { Add(level, message); });
}

void LogConsole::OnDisable() {
    if (_listener) Log::RemoveListener(_listener);
    _listener = 0;
}

void LogConsole::Add(LogLevel level, std::string_view message) {
    // A line written while this one is shown (by the text itself) is not shown again.
    if (_writing) return;
    _writing = true;
    std::string line = std::string(LogLevelName(level)) + " ";
    const std::string_view firstLine = message.substr(0, message.find('\n'));
    // The limit counts bytes of the message's first line, not the level before it: at 90, a
    // 100-byte line keeps 90 and gains the dots.
    line.append(firstLine.substr(0, static_cast<size_t>(_maxLineLength)));
    if (firstLine.size() > static_cast<size_t>(_maxLineLength)) line += "...";
    _shown.push_back(std::move(line));
    while (_shown.size() > static_cast<size_t>(_lines))
        _shown.pop_front();
    if (auto* text = GameObject().GetComponent<Text>()) {
        std::string all;
        for (const std::string& l : _shown) {
            if (!all.empty()) all += '\n';
            all += l;
        }
        text->SetText(std::move(all));
    }
    _writing = false;
}

} // namespace Aeon
