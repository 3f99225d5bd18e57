#pragma once
#include <filesystem>
#include <functional>
#include <istream>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace Aeon {

class InputQueue;

// Timed player input read from a text file, so that the game can be played without a person: each line is
// `SECONDS ACTION ARGS`, with the actions
//   tap X Y                       a press and a release one frame later
//   drag X1 Y1 X2 Y2 [DURATION]   a press, moves along the line for DURATION seconds (0.25 by default), a release
//   back                          the back key
//   screenshot FILE.png           a picture of the frame at that time
// in canvas pixels of the 720 x 1280 screen, origin top left, y down (as a screenshot is read). Empty lines and
// lines starting with '#' are skipped. Times count the play since start in unscaled seconds, so a frozen world
// still takes its taps. Gestures run one after another: one that falls due while a drag is still moving waits
// for its release.
class ScriptedInput {
public:
    static constexpr float CanvasWidth = 720;
    static constexpr float CanvasHeight = 1280;
    static constexpr double DefaultDragSeconds = 0.25;

    struct Action {
        enum class Kind { Tap, Drag, Back, Screenshot };
        Kind kind = Kind::Tap;
        double time = 0;
        Vec2 from; // canvas pixels, origin top left
        Vec2 to;
        double duration = 0;
        std::filesystem::path file;
        int line = 0;
    };

    // Reads a whole script; on the first line that cannot be read, returns nothing and says which line and why.
    static std::optional<ScriptedInput> Parse(std::istream& in, std::string& error);
    static std::optional<ScriptedInput> Load(const std::filesystem::path& file, std::string& error);

    // Feeds the queue with what falls due up to `now` (unscaled seconds since start); call once before each frame.
    // Screenshots that fall due are kept for TakeScreenshots, which the shell calls after the frame.
    void Feed(double now, InputQueue& queue);
    // Hands each screenshot due by the last Feed to `save`, in script order.
    void TakeScreenshots(const std::function<void(const std::filesystem::path&)>& save);

    const std::vector<Action>& Actions() const { return _actions; }
    bool HasScreenshots() const;
    bool Finished() const { return _next >= _actions.size() && _phase == Phase::Idle && _screenshots.empty(); }
    double LastTime() const { return _actions.empty() ? 0 : _actions.back().time; }

    // The screen's coordinates (origin lower left, y up) of a canvas pixel of the script.
    static Vec2 ToScreen(Vec2 canvas) { return {canvas.x, CanvasHeight - canvas.y}; }

private:
    enum class Phase { Idle, Pressed, Dragging, BackDown };

    std::vector<Action> _actions;
    size_t _next = 0;
    Phase _phase = Phase::Idle;
    const Action* _current = nullptr;
    double _started = 0;
    std::vector<std::filesystem::path> _screenshots;
};

} // namespace Aeon
