/*
 * Checks the text format for scripted input and its playback. Parsing yields either a complete
 * script or an error message; a parsed script is then fed the current time once a frame and puts
 * pointer and key events into a queue. Screenshots are collected by a separate call after each
 * feed. The tests drain the queue into a short string every frame, so both the events and the
 * frame they fall in are compared.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>

#include "engine/input/InputQueue.h"
#include "engine/input/ScriptedInput.h"

namespace Aeon {
namespace {

// The stream ends with this function, so the script has to keep all it needs from the text. On
// failure the result is empty and the error holds the message.
std::optional<ScriptedInput> Read(const std::string& text, std::string& error) {
    std::istringstream in(text);
    return ScriptedInput::Parse(in, error);
}

// What the queue holds, one letter an event (d down, m move, u up, k key down, K key up), with positions for
// pointer events; emptied.
std::string Drain(InputQueue& queue) {
    std::vector<InputEvent> events;
    queue.TakeAll(events);
    std::string out;
    for (const InputEvent& e : events) {
        switch (e.type) {
        case InputEvent::Type::PointerDown:
            out += "d";
            break;
        case InputEvent::Type::PointerMove:
            out += "m";
            break;
        case InputEvent::Type::PointerUp:
            out += "u";
            break;
        case InputEvent::Type::KeyDown:
            out += "k";
            break;
        case InputEvent::Type::KeyUp:
            out += "K";
            break;
        default:
            // An unexpected kind of event still leaves a mark, so it fails the comparison instead
            // of vanishing.
            out += "?";
        }
        if (e.type == InputEvent::Type::PointerDown || e.type == InputEvent::Type::PointerMove ||
            e.type == InputEvent::Type::PointerUp) {
            // Two ints of up to 11 characters, three marks and the final zero need 26 bytes, so 32
            // is enough. The casts drop fractions of a pixel.
            char point[32];
            std::snprintf(point, sizeof point, "(%d,%d)", int(e.position.x), int(e.position.y));
            out += point;
        }
    }
    return out;
}

TEST(ScriptedInput, LinesThatCannotBeReadNameTheLineAndWhy) {
    struct Case {
        const char* text;
        const char* says;
    };
    const Case cases[] = {
        {"1 tap 360\n", "line 1: tap takes X Y"},
        {"# a comment\n\n1 tap 10 20\nsoon tap 1 1\n", "line 4: 'soon' is not a time"},
        {"-1 back\n", "line 1: '-1' is not a time"},
        {"1 jump 3 4\n", "unknown action 'jump'"},
        {"1\n", "an action is missing"},
        {"1 tap 721 5\n", "outside the 720 x 1280 screen"},
        {"1 tap 5 -1\n", "outside the 720 x 1280 screen"},
        {"1 tap x 5\n", "is not a point X Y"},
        {"1 drag 1 2 3\n", "drag takes X1 Y1 X2 Y2 [DURATION]"},
        {"1 drag 1 2 3 4 -0.5\n", "is not a drag duration"},
        {"1 back now\n", "back takes nothing"},
        {"1 screenshot shot.jpg\n", "screenshot takes one FILE.png"},
        {"1 screenshot\n", "screenshot takes one FILE.png"},
        {"2 tap 1 1\n1 tap 1 1\n", "line 2: the time goes backwards"},
        {"nan tap 1 1\n", "is not a time"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(Read(c.text, error)) << c.text;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.text << " -> " << error;
    }
}

TEST(ScriptedInput, ReadsEveryActionInCanvasPixels) {
    std::string error;
    auto script = Read("0.5 tap 10 20\r\n1 drag 0 0 720 1280 2\n1 drag 5 5 6 6\n3 back\n4 screenshot out/a b.png\n"
                       "4 screenshot out/S.PNG\n",
                       error);
    ASSERT_FALSE(script) << "a file name is one word";
    // The same script without the space in the file name is accepted. It also covers a Windows
    // line ending, two actions at the same time, a drag to the very corner of the screen and an
    // upper-case extension.
    script = Read("0.5 tap 10 20\r\n1 drag 0 0 720 1280 2\n1 drag 5 5 6 6\n3 back\n4 screenshot out/S.PNG\n", error);
    ASSERT_TRUE(script) << error;
    const auto& a = script->Actions();
    ASSERT_EQ(a.size(), 5u);
    EXPECT_EQ(a[0].kind, ScriptedInput::Action::Kind::Tap);
    EXPECT_DOUBLE_EQ(a[0].time, 0.5);
    // Actions keep the y that was written, measured from the top; the flip happens when they are
    // fed.
    EXPECT_EQ(a[0].from, (Vec2{10, 20}));
    EXPECT_EQ(a[1].to, (Vec2{720, 1280}));
    EXPECT_DOUBLE_EQ(a[1].duration, 2);
    EXPECT_DOUBLE_EQ(a[2].duration, ScriptedInput::DefaultDragSeconds);
    EXPECT_EQ(a[3].kind, ScriptedInput::Action::Kind::Back);
    EXPECT_EQ(a[4].file, std::filesystem::path("out/S.PNG"));
    EXPECT_EQ(a[4].line, 5);
    EXPECT_TRUE(script->HasScreenshots());
    EXPECT_DOUBLE_EQ(script->LastTime(), 4);
}

TEST(ScriptedInput, FeedsGesturesFrameByFrameAtTheirTimesWithYUp) {
    std::string error;
    auto script = Read("0.1 tap 100 200\n0.1 back\n0.2 drag 0 1280 100 1180 0.1\n0.2 screenshot a.png\n", error);
    ASSERT_TRUE(script) << error;
    InputQueue q;
    std::vector<std::string> shots;
    // Feeding comes first in a frame, then the screenshots it has made due, then the drain.
    auto frame = [&](double now) {
        script->Feed(now, q);
        script->TakeScreenshots([&](const std::filesystem::path& f) { shots.push_back(f.string()); });
        return Drain(q);
    };
    EXPECT_EQ(frame(0.05), "");
    EXPECT_EQ(frame(0.10), "d(100,1080)") << "canvas y 200 from the top is screen y 1080 from the bottom";
    EXPECT_EQ(frame(0.11), "u(100,1080)") << "the release comes a frame later";
    EXPECT_EQ(frame(0.12), "k") << "the back key was due at the same time and waited for the tap";
    EXPECT_EQ(frame(0.13), "K");
    EXPECT_EQ(frame(0.15), "");
    EXPECT_EQ(frame(0.20), "d(0,0)");
    EXPECT_EQ(frame(0.25), "m(50,50)") << "half way through the drag";
    EXPECT_TRUE(shots.empty()) << "the picture comes after the drag, in script order";
    // The drag was due to end at 0.30. This late frame stops at the end point instead of running
    // on to 110, and moves there before letting go.
    EXPECT_EQ(frame(0.31), "m(100,100)u(100,100)");
    // The picture is still outstanding: it waits for the frame after the release, and until it is
    // taken the script is not finished.
    EXPECT_FALSE(script->Finished());
    EXPECT_EQ(frame(0.32), "");
    EXPECT_EQ(shots, std::vector<std::string>{"a.png"});
    EXPECT_TRUE(script->Finished());
}

} // namespace
} // namespace Aeon
