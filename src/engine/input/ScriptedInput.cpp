/*
 * Parses a timed input script into a list of actions and replays it into an InputQueue frame by
 * frame. Parse splits each line into words and has ParseLine check them and fill one action,
 * stopping at the first bad line. Feed then walks the list by _next and runs a small state machine
 * in _phase: a gesture starts in one call and is carried on or ended by later ones, with _current
 * pointing at its action. Screenshots bypass the queue: Feed collects them and TakeScreenshots
 * hands them out.
 */
#include "engine/input/ScriptedInput.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <sstream>

#include "engine/input/InputQueue.h"

namespace Aeon {
namespace {

// Splits at runs of whitespace, with no quoting, so a screenshot name containing a space becomes
// two words and is refused.
std::vector<std::string> Words(const std::string& line) {
    std::vector<std::string> words;
    std::istringstream in(line);
    for (std::string w; in >> w;)
        words.push_back(w);
    return words;
}

// Takes the text only if from_chars uses all of it, so 12px fails. from_chars also reads nan and
// inf: out == out turns away the first, the bounds the second. On false, out may already have been
// written.
bool Number(const std::string& text, double& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && out == out && out < 1e15 && out > -1e15;
}

bool EndsWithPng(const std::string& name) {
    if (name.size() < 5) return false;
    std::string tail = name.substr(name.size() - 4);
    std::transform(tail.begin(), tail.end(), tail.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return tail == ".png";
}

// Reads X and Y at words[i], words[i + 1]; false when either is not a number on the canvas.
bool CanvasPoint(const std::vector<std::string>& words, size_t i, Vec2& out, std::string& why) {
    double x = 0, y = 0;
    if (!Number(words[i], x) || !Number(words[i + 1], y)) {
        why = "'" + words[i] + " " + words[i + 1] + "' is not a point X Y";
        return false;
    }
    // The edges count as inside, so 720 1280 is accepted. The message spells the size out, so it
    // has to change along with the constants.
    if (x < 0 || x > ScriptedInput::CanvasWidth || y < 0 || y > ScriptedInput::CanvasHeight) {
        why = "the point " + words[i] + " " + words[i + 1] + " is outside the 720 x 1280 screen";
        return false;
    }
    out = {static_cast<float>(x), static_cast<float>(y)};
    return true;
}

// One line into an action; false with the reason when it cannot be read.
bool ParseLine(const std::vector<std::string>& words, ScriptedInput::Action& a, std::string& why) {
    using Kind = ScriptedInput::Action::Kind;
    if (!Number(words[0], a.time) || a.time < 0) {
        why = "'" + words[0] + "' is not a time in seconds";
        return false;
    }
    if (words.size() < 2) {
        why = "an action is missing after the time";
        return false;
    }
    const std::string& action = words[1];
    const size_t args = words.size() - 2;
    if (action == "tap") {
        a.kind = Kind::Tap;
        if (args != 2) {
            why = "tap takes X Y";
            return false;
        }
        if (!CanvasPoint(words, 2, a.from, why)) return false;
        a.to = a.from;
        return true;
    }
    if (action == "drag") {
        a.kind = Kind::Drag;
        if (args != 4 && args != 5) {
            why = "drag takes X1 Y1 X2 Y2 [DURATION]";
            return false;
        }
        if (!CanvasPoint(words, 2, a.from, why) || !CanvasPoint(words, 4, a.to, why)) return false;
        a.duration = ScriptedInput::DefaultDragSeconds;
        // Words 2 to 5 are the two points, so word 6 is the duration. Zero is allowed: Feed then
        // presses in one call and releases in the next.
        if (args == 5 && (!Number(words[6], a.duration) || a.duration < 0 || a.duration > 60)) {
            why = "'" + words[6] + "' is not a drag duration in seconds (0 to 60)";
            return false;
        }
        return true;
    }
    if (action == "back") {
        a.kind = Kind::Back;
        if (args != 0) {
            why = "back takes nothing";
            return false;
        }
        return true;
    }
    if (action == "screenshot") {
        a.kind = Kind::Screenshot;
        if (args != 1 || !EndsWithPng(words[2])) {
            why = "screenshot takes one FILE.png";
            return false;
        }
        a.file = words[2];
        return true;
    }
    why = "unknown action '" + action + "' (tap, drag, back, screenshot)";
    return false;
}

} // namespace

std::optional<ScriptedInput> ScriptedInput::Parse(std::istream& in, std::string& error) {
    ScriptedInput script;
    std::string line;
    int number = 0;
    double last = 0;
    while (std::getline(in, line)) {
        ++number;
        // Load opens the file in binary, so a CRLF line still ends in a carriage return, which
        // would otherwise end up in the error text.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const auto words = Words(line);
        if (words.empty() || words[0][0] == '#') continue;
        Action a;
        a.line = number;
        std::string why;
        if (!ParseLine(words, a, why)) {
            error = "line " + std::to_string(number) + ": " + why + ": " + line;
            return std::nullopt;
        }
        // Equal times are fine. Feed stops at the first action not yet due, so an earlier time
        // further down would be held up behind it.
        if (a.time < last) {
            error = "line " + std::to_string(number) + ": the time goes backwards (" + words[0] + " after " +
                    std::to_string(last) + "): " + line;
            return std::nullopt;
        }
        last = a.time;
        script._actions.push_back(std::move(a));
    }
    // getline also stops on a read error; without this test a half-read file would pass as a whole
    // script.
    if (in.bad()) {
        error = "cannot be read after line " + std::to_string(number);
        return std::nullopt;
    }
    return script;
}

std::optional<ScriptedInput> ScriptedInput::Load(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot open " + file.string();
        return std::nullopt;
    }
    auto script = Parse(in, error);
    if (!script) error = file.string() + " " + error;
    return script;
}

bool ScriptedInput::HasScreenshots() const {
    return std::any_of(_actions.begin(), _actions.end(),
                       [](const Action& a) { return a.kind == Action::Kind::Screenshot; });
}

// Each call either carries on the gesture under way and returns, or starts at most one new one. A
// tap at 1.0 followed by a screenshot at 1.0 therefore presses in the first call that finds it
// due, releases in the second and collects the picture in the third.
void ScriptedInput::Feed(double now, InputQueue& queue) {
    // A gesture under way goes on; the press and the release of a tap, and of the back key, fall in different
    // frames, as a finger's do.
    switch (_phase) {
    case Phase::Pressed:
        queue.PointerUp(0, ToScreen(_current->to));
        _phase = Phase::Idle;
        return;
    case Phase::BackDown:
        queue.KeyUp(KeyCode::Escape);
        _phase = Phase::Idle;
        return;
    case Phase::Dragging: {
        const double elapsed = now - _started;
        // Also catches a duration of zero before the division below. The final move puts the
        // pointer on the exact end point, which the interpolated moves need not reach.
        if (elapsed >= _current->duration) {
            queue.PointerMove(0, ToScreen(_current->to));
            queue.PointerUp(0, ToScreen(_current->to));
            _phase = Phase::Idle;
        } else {
            // For x going from 100 to 300 in 0.25 s, a call 0.1 s after the press gives k = 0.4
            // and x = 180.
            const float k = static_cast<float>(elapsed / _current->duration);
            const Vec2 p{_current->from.x + (_current->to.x - _current->from.x) * k,
                         _current->from.y + (_current->to.y - _current->from.y) * k};
            queue.PointerMove(0, ToScreen(p));
        }
        return;
    }
    case Phase::Idle:
        break;
    }
    while (_next < _actions.size() && _actions[_next].time <= now) {
        const Action& a = _actions[_next++];
        switch (a.kind) {
        case Action::Kind::Screenshot:
            _screenshots.push_back(a.file);
            // Goes on with the while loop, so screenshots due together are collected in one call,
            // up to the next gesture.
            continue;
        case Action::Kind::Tap:
            queue.PointerDown(0, ToScreen(a.from));
            _phase = Phase::Pressed;
            break;
        case Action::Kind::Back:
            queue.KeyDown(KeyCode::Escape);
            _phase = Phase::BackDown;
            break;
        case Action::Kind::Drag:
            queue.PointerDown(0, ToScreen(a.from));
            _phase = Phase::Dragging;
            // Counted from the call that pressed, not from the script's time, so a drag that
            // starts late still lasts its full duration.
            _started = now;
            break;
        }
        // Points into _actions, so the list must not grow or be replaced while a gesture runs.
        _current = &a;
        return;
    }
}

void ScriptedInput::TakeScreenshots(const std::function<void(const std::filesystem::path&)>& save) {
    for (const auto& file : _screenshots)
        save(file);
    // Finished stays false until this list is emptied.
    _screenshots.clear();
}

} // namespace Aeon
