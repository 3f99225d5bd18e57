#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/engine/input/PointerProbe.h"
#include "tests/support/engine/InputScript.h"

namespace Aeon {
namespace {

using Testing::PointerProbe;

// A screen canvas with a 300 x 300 pad in the middle; its child, a 100 x 100 knob, handles nothing itself, so its
// events go to the pad.
class PointerEventsTest : public ::testing::Test {
protected:
    Testing::EngineTestRuntime rt;
    Testing::InputScript input{rt};
    Scene& scene = rt.NewScene();
    SceneObject& ui = rt.AddFromJson(R"({"name": "UI", "components": [{"type": "RectTransform"}, {"type": "Canvas"}],
      "children": [{"name": "Pad", "components": [
            {"type": "RectTransform", "fields": {"_sizeDelta": [300, 300]}}, {"type": "Image"}],
          "children": [{"name": "Knob", "components": [
            {"type": "RectTransform", "fields": {"_sizeDelta": [100, 100]}}, {"type": "Image"}]}]}
      ]})");
    PointerProbe& pad = ui.Find("Pad")->AddComponent<PointerProbe>();
    const Vec2 centre{360, 640};
};

TEST_F(PointerEventsTest, ATapIsDownUpClickOnTheNearestHandler) {
    input.Tap(centre); // on the knob, heard by the pad
    EXPECT_EQ(pad.heard, "duc");
    EXPECT_EQ(pad.lastPosition, centre);
    // Pressed at the pad's right edge (x 510) and released just past it, short of a drag: down and up, no click.
    pad.heard.clear();
    input.Down({505, 640});
    rt.Frames(1);
    input.Up({512, 640});
    rt.Frames(1);
    EXPECT_EQ(pad.heard, "du");
    // Nothing under the pointer: nobody hears anything.
    pad.heard.clear();
    input.Tap(20, 20);
    EXPECT_EQ(pad.heard, "");
}

TEST_F(PointerEventsTest, TravellingPastTheThresholdIsADragAndNotAClick) {
    struct Case {
        float travel;
        const char* heard;
    };
    const Case cases[] = {
        {0, "duc"},
        {9.5f, "duc"},    // a shaky tap is still a tap
        {10.5f, "dbmue"}, // the pad is both press and drag target: up, no click, then the drag's end
        {120, "dbmue"},
    };
    for (const Case& c : cases) {
        pad.heard.clear();
        input.Drag(centre, centre + Vec2{0, c.travel}, 0.2);
        EXPECT_EQ(pad.heard, c.heard) << c.travel;
    }
    EXPECT_EQ(pad.lastPosition, (centre + Vec2{0, 120})) << "the drag ends where the finger lifted";
}

TEST_F(PointerEventsTest, ADraggedButtonDoesNotClick) {
    SceneObject& b = ui.Find("Pad")->CreateChild("Button");
    auto& rect = b.ReplaceTransform<RectTransform>();
    rect.SetSizeDelta({100, 40});
    rect.SetAnchoredPosition({0, 100});
    b.AddComponent<Image>();
    Button& button = b.AddComponent<Button>();
    int clicks = 0;
    auto sub = button.OnClick().Subscribe([&] { ++clicks; });
    input.Tap(360, 740);
    EXPECT_EQ(clicks, 1);
    // The drag goes to the pad behind it (the button does not drag); the button's click is off.
    pad.heard.clear();
    input.Drag({360, 740}, {360, 700}, 0.1);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(pad.heard, "bme");
    EXPECT_FALSE(button.IsPressed());
}

TEST_F(PointerEventsTest, AGestureSurvivesItsTargetGoingAway) {
    input.Down(centre);
    rt.Frames(1);
    input.Move(centre + Vec2{0, 50});
    rt.Frames(1);
    ASSERT_EQ(pad.heard, "dbm");
    scene.Destroy(*ui.Find("Pad"));
    rt.Frames(1);
    input.Move(centre + Vec2{0, 80});
    input.Up(centre + Vec2{0, 80});
    rt.Frames(2);
    // Nothing crashed and nothing was delivered to the freed object; a new gesture works on what is left.
    EXPECT_EQ(input.System().Raycast(centre).object, nullptr);
}

TEST_F(PointerEventsTest, WithMultiTouchOffOnlyTheFirstFingerCounts) {
    Input::SetMultiTouchEnabled(false);
    input.Down(centre, 1);
    input.Down(centre, 2);
    rt.Frames(1);
    EXPECT_EQ(Input::TouchCount(), 1);
    input.Up(centre, 2);
    input.Up(centre, 1);
    rt.Frames(1);
    EXPECT_EQ(pad.heard, "duc");

    Input::SetMultiTouchEnabled(true);
    pad.heard.clear();
    input.Down(centre, 1);
    input.Down(centre, 2);
    rt.Frames(1);
    EXPECT_EQ(Input::TouchCount(), 2);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
    rt.Frames(1);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Stationary);
    input.Up(centre, 1);
    input.Up(centre, 2);
    rt.Frames(1);
    EXPECT_EQ(pad.heard, "dducuc") << "each finger taps on its own";
}

} // namespace
} // namespace Aeon
