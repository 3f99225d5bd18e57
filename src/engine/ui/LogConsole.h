#pragma once
#include <deque>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/FieldBinder.h"
#include "engine/core/Log.h"

namespace Aeon {

class Text;

// An on-screen log console: the newest `_lines` lines of the engine log, oldest first, in the text on the same
// object. It listens while enabled; a line is shown with its level, cut to `_maxLineLength` characters.
class LogConsole : public Component {
public:
    void Fields(FieldBinder& f) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override { OnDisable(); }

    const std::deque<std::string>& Lines() const { return _shown; }

private:
    void Add(LogLevel level, std::string_view message);

    int _lines = 12;
    int _maxLineLength = 90;
    std::deque<std::string> _shown;
    int _listener = 0;
    bool _writing = false;
};

} // namespace Aeon
