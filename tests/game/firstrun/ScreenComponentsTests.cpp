/*
 * Checks the debug tools, the log console and the text box fitter one at a time, each in a small
 * scene built from JSON text instead of the real game scene. A test adds its object to a fresh
 * runtime, writes log lines or changes a text, and then reads the state of the objects and
 * components. The log is written through static calls, and the components pick the lines up from
 * there.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/LogConsole.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/misc/DebugTools.h"
#include "game/ui/UIFitterControl.h"
#include "tests/support/TestRuntime.h"

namespace {

using Aeon::LogLevel;
using Aeon::Testing::TestRuntime;

// The debug tools with a console, a frame-rate counter and (when asked) a crash marker.
std::string DebugToolsJson(bool forced, bool withMarker) {
    // Pastes the flags into the JSON as bare words. Without a marker the field becomes null, but
    // the "Marker" child stays in the scene, so the tools must go by their field and not by the
    // child's presence.
    return std::string(
               R"({"name": "Tools", "components": [ {"type": "RectTransform"}, {"type": "DebugTools", "fields": {
        "_forceExecutionInNonDevEnvironment": )") +
           (forced ? "true" : "false") + R"(, "_console": false, "_fps": true,
        "_crashSignalImage": )" +
           (withMarker ? R"({"ref": "Marker"})" : "null") + R"(, "_consoleRootObj": {"ref": "Console"},
        "_fpsRootObj": {"ref": "Fps"} } } ],
      "children": [
        {"name": "Console", "components": [ {"type": "RectTransform"}, {"type": "Text"}, {"type": "LogConsole"} ]},
        {"name": "Fps", "active": false, "components": [ {"type": "RectTransform"}, {"type": "Text"},
                                                         {"type": "FrameRateCounter"} ]},
        {"name": "Marker", "components": [ {"type": "RectTransform"}, {"type": "Image"} ]} ]})";
}

TEST(DebugToolsTest, RunOnlyForDevelopersOrWhenForcedAndSignalOnlyExceptions) {
    // "runs" is checked after the first frame, while the two "shown" columns tell what is visible
    // after the line has been logged.
    struct Case {
        const char* name;
        bool developer, forced, marker;
        LogLevel line;
        bool runs, markerShown, consoleShown;
    };
    // In the first case the tools do not run, so its last two columns are never compared. The
    // other cases change level, start mode or marker to show that an exception alone raises the
    // signal.
    const Case cases[] = {
        {"a player's start", false, false, true, LogLevel::Exception, false, false, false},
        {"forced, an exception", false, true, true, LogLevel::Exception, true, true, false},
        {"forced, an error", false, true, true, LogLevel::Error, true, false, false},
        {"forced, a warning", false, true, true, LogLevel::Warning, true, false, false},
        {"a developer's start, an exception", true, false, true, LogLevel::Exception, true, true, false},
        {"no marker: the console shows instead", false, true, false, LogLevel::Exception, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new runtime for each case keeps the developer mode and the signal raised by one case
        // out of the next.
        TestRuntime rt;
        rt.Engine().SetDeveloperMode(c.developer);
        Aeon::SceneObject& tools = rt.AddFromJson(DebugToolsJson(c.forced, c.marker));
        rt.Frames(1);
        EXPECT_EQ(tools.ActiveSelf(), c.runs);
        // Tools that do not run switch off their own object, so there is nothing more to check
        // below it.
        if (!c.runs) continue;
        if (c.marker) {
            EXPECT_FALSE(tools.Find("Marker")->ActiveSelf()) << "hidden until something goes wrong";
        }
        // The template has the console active and the counter inactive, the reverse of what is
        // expected here, so both checks see a change made by the tools and not the starting state.
        EXPECT_FALSE(tools.Find("Console")->ActiveSelf()) << "the console root follows _console";
        EXPECT_TRUE(tools.Find("Fps")->ActiveSelf()) << "the counter root follows _fps";
        // No frame runs between the line and the checks, so the tools must react while the line is
        // being written.
        Aeon::Log::Write(c.line, "something happened");
        if (c.marker) {
            EXPECT_EQ(tools.Find("Marker")->ActiveSelf(), c.markerShown);
        }
        EXPECT_EQ(tools.Find("Console")->ActiveSelf(), c.consoleShown);
    }
}

TEST(DebugToolsTest, TheConsoleKeepsTheNewestLinesWithTheirLevels) {
    TestRuntime rt;
    Aeon::SceneObject& console = rt.AddFromJson(R"({"name": "Console", "components": [ {"type": "RectTransform"},
        {"type": "Text"}, {"type": "LogConsole", "fields": {"_lines": 2, "_maxLineLength": 10}} ]})");
    Aeon::Log::Info("first");
    Aeon::Log::Warning("second");
    Aeon::Log::Error("a line far longer than ten\nand a second line");
    // With room for two lines "first" has dropped out. The error is cut to the ten characters "a
    // line far" plus dots, losing its second line too; the level in front does not count towards
    // the ten.
    EXPECT_EQ(console.GetComponent<Aeon::Text>()->GetText(), "WARNING second\nERROR a line far...");
}

// A text box that grows with its text up to 300 pixels, then wraps.
TEST(UIFitterControlTest, ATextGrowsToTheMaximumThenWrapsAndShrinksBackWhenShorter) {
    TestRuntime rt;
    Aeon::SceneObject& box = rt.AddFromJson(R"({"name": "Box", "components": [
        {"type": "RectTransform", "fields": {"_sizeDelta": [10, 80]}},
        {"type": "Text", "fields": {"_fontSize": 20, "_text": "Short"}},
        {"type": "ContentSizeFitter", "fields": {"_horizontalFit": 2}},
        {"type": "UIFitterControl", "fields": {"_maxWidth": 300, "_targetText": {"ref": "."}}} ]})");
    auto* text = box.GetComponent<Aeon::Text>();
    auto* rect = dynamic_cast<Aeon::RectTransform*>(&box.GetTransform());
    auto* control = box.GetComponent<Tessel::Aeonfold::UI::UIFitterControl>();
    rt.Frames(2);
    // The box starts 10 wide, so a greater width shows that it was really fitted to its text.
    const float shortWidth = rect->SizeDelta().x;
    EXPECT_GT(shortWidth, 10.0f) << "sized to its text";
    EXPECT_LT(shortWidth, 300.0f);
    EXPECT_FALSE(control->Wrapping());

    text->SetText("A text far too long to stand on one line of three hundred pixels");
    rt.Frames(2);
    EXPECT_EQ(rect->SizeDelta().x, 300.0f) << "kept at the maximum, where it wraps";
    EXPECT_TRUE(control->Wrapping());
    EXPECT_EQ(rect->SizeDelta().y, 80.0f) << "the height is kept";

    // This time the box already stands at 300, which catches a control that stops wrapping because
    // the box itself is no wider than the maximum.
    text->SetText("A text far too long to stand on one line of three hundred pixels, and more");
    rt.Frames(2);
    EXPECT_EQ(rect->SizeDelta().x, 300.0f) << "longer still: still wrapping at the maximum";

    text->SetText("Short again");
    rt.Frames(2);
    EXPECT_FALSE(control->Wrapping());
    EXPECT_LT(rect->SizeDelta().x, 300.0f) << "back to its own width";
    // "Short again" is longer than "Short", so its width must lie between the first width and 300.
    // That rules out a leftover of either earlier size.
    EXPECT_GT(rect->SizeDelta().x, shortWidth);
}

} // namespace
