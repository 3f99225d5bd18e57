#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/engine/TestScreen.h"

namespace Aeon {
namespace {

class RectTransformTest : public ::testing::Test {
protected:
    Testing::EngineTestRuntime rt;
    Scene& scene = rt.NewScene();
    SceneObject& canvas = MakeCanvas();

    SceneObject& MakeCanvas() {
        SceneObject& o = scene.CreateRoot("Canvas");
        o.ReplaceTransform<RectTransform>();
        o.AddComponent<Canvas>();
        return o;
    }
    static RectTransform& Rect(SceneObject& o) { return static_cast<RectTransform&>(o.GetTransform()); }
    RectTransform& AddRect(SceneObject& parent, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 position,
                           Vec2 sizeDelta) {
        SceneObject& o = parent.CreateChild("Element");
        auto& r = o.ReplaceTransform<RectTransform>();
        r.SetAnchorMin(anchorMin);
        r.SetAnchorMax(anchorMax);
        r.SetPivot(pivot);
        r.SetAnchoredPosition(position);
        r.SetSizeDelta(sizeDelta);
        return r;
    }
};

void ExpectRect(RectF got, RectF want, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, 1e-3) << what;
    EXPECT_NEAR(got.y, want.y, 1e-3) << what;
    EXPECT_NEAR(got.w, want.w, 1e-3) << what;
    EXPECT_NEAR(got.h, want.h, 1e-3) << what;
}

TEST_F(RectTransformTest, AnchorsPivotsAndSizesPlaceRectanglesOnTheScreen) {
    struct Case {
        const char* what;
        Vec2 anchorMin, anchorMax, pivot, position, size;
        RectF screen;
    };
    const Case cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {260, 590, 200, 100}},
        {"centred, moved", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, -20}, {200, 100}, {270, 570, 200, 100}},
        {"lower-left corner", {0, 0}, {0, 0}, {0, 0}, {0, 0}, {100, 50}, {0, 0, 100, 50}},
        {"top-right corner, pivot top-right", {1, 1}, {1, 1}, {1, 1}, {-20, -20}, {100, 50}, {600, 1210, 100, 50}},
        {"top bar stretched across", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 120}, {0, 1160, 720, 120}},
        {"full screen with a 20 px margin", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -40}, {20, 20, 680, 1240}},
        {"stretched, pivot at the left, moved", {0, 0}, {1, 0}, {0, 0}, {0, 30}, {-100, 80}, {0, 30, 620, 80}},
    };
    for (const Case& c : cases) {
        RectTransform& r = AddRect(canvas, c.anchorMin, c.anchorMax, c.pivot, c.position, c.size);
        ExpectRect(r.ScreenRect(), c.screen, c.what);
        // The transform's position is the pivot's screen point.
        const Vec3 p = r.Position();
        EXPECT_NEAR(p.x, c.screen.x + c.screen.w * c.pivot.x, 1e-3) << c.what;
        EXPECT_NEAR(p.y, c.screen.y + c.screen.h * c.pivot.y, 1e-3) << c.what;
    }
}

TEST_F(RectTransformTest, NestedRectanglesLayOutInsideTheirParents) {
    // A panel with a 40 px inset, a header stretched along its top, and a button in the header's right end.
    RectTransform& panel = AddRect(canvas, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-80, -80});
    RectTransform& header = AddRect(panel.GameObject(), {0, 1}, {1, 1}, {0.5f, 1}, {0, -10}, {-20, 100});
    RectTransform& close = AddRect(header.GameObject(), {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-5, 0}, {60, 60});
    ExpectRect(panel.ScreenRect(), {40, 40, 640, 1200}, "panel");
    ExpectRect(header.ScreenRect(), {50, 1130, 620, 100}, "header");
    ExpectRect(close.ScreenRect(), {605, 1150, 60, 60}, "close button");
    ExpectRect(close.Rect(), {-60, -30, 60, 60}, "its own space has the origin at the pivot");

    // A parent's scale scales its children about its pivot.
    panel.SetLocalScale({0.5f, 0.5f, 1});
    ExpectRect(close.ScreenRect(), {360 + (605 - 360) * 0.5f, 640 + (1150 - 640) * 0.5f, 30, 30}, "scaled");
    panel.SetLocalScale({1, 1, 1});

    // Resizing the panel moves what is anchored to it.
    panel.SetSizeDelta({-280, -80});
    ExpectRect(close.ScreenRect(), {505, 1150, 60, 60}, "after resize");
}

TEST_F(RectTransformTest, MovingTheTransformMovesTheAnchoredPosition) {
    RectTransform& r = AddRect(canvas, {0, 0}, {0, 0}, {0.5f, 0.5f}, {100, 100}, {50, 50});
    ExpectRect(r.ScreenRect(), {75, 75, 50, 50}, "laid out");
    // A tween moving the element by its world (screen) position.
    r.SetPosition({400, 300, 0});
    EXPECT_NEAR(r.AnchoredPosition().x, 400, 1e-3);
    EXPECT_NEAR(r.AnchoredPosition().y, 300, 1e-3);
    ExpectRect(r.ScreenRect(), {375, 275, 50, 50}, "moved");
    r.SetAnchoredPosition({10, 20});
    EXPECT_NEAR(r.Position().x, 10, 1e-3) << "the transform follows at once";
    ExpectRect(r.ScreenRect(), {-15, -5, 50, 50}, "anchored again");
}

TEST_F(RectTransformTest, AWorldCanvasGoesThroughTheCamera) {
    SceneObject& cam = scene.CreateRoot("Camera");
    cam.GetTransform().SetLocalPosition({0, 0, -10});
    cam.AddComponent<Camera>().SetOrthographicSize(5); // 128 px per unit
    SceneObject& world = scene.CreateRoot("WorldCanvas");
    auto& root = world.ReplaceTransform<RectTransform>();
    root.SetSizeDelta({400, 200});
    root.SetLocalPosition({1, 2, 0});
    root.SetLocalScale({0.01f, 0.01f, 1}); // 100 canvas pixels per world unit
    world.AddComponent<Canvas>().SetMode(Canvas::RenderMode::World);
    RectTransform& badge = AddRect(world, {1, 1}, {1, 1}, {1, 1}, {0, 0}, {100, 100});
    // The canvas spans (-1, 1)..(3, 3) in the world; the badge is its top-right world unit: (2, 2)..(3, 3).
    ExpectRect(badge.ScreenRect(), {360 + 2 * 128, 640 + 2 * 128, 128, 128}, "badge");
    EXPECT_NEAR(badge.Position().x, 3, 1e-4) << "its position is a world point";
    EXPECT_NEAR(badge.Position().y, 3, 1e-4);
}

TEST(RectTransformLayout, FramesThatAreNotDrawnStillLayOutTheScreen) {
    // A headless run reads screen positions (where a pearl flies to) without ever drawing.
    Testing::EngineTestRuntime rt;
    Testing::TestScreen screen(rt);
    screen.Render().SetDrawing(false);
    rt.NewScene();
    SceneObject& ui = rt.AddFromJson(R"({"name": "UI", "components": [{"type": "RectTransform"}, {"type": "Canvas"}],
      "children": [{"name": "Window", "components": [{"type": "RectTransform",
          "fields": {"_anchorMin": [0, 0], "_anchorMax": [1, 1], "_sizeDelta": [0, 0]}},
          {"type": "CanvasGroup", "fields": {"_alpha": 0}}],
        "children": [{"name": "Counter", "components": [{"type": "RectTransform",
          "fields": {"_anchorMin": [1, 1], "_anchorMax": [1, 1], "_pivot": [1, 1], "_anchoredPosition": [-20, -30],
                     "_sizeDelta": [200, 60]}}]}]}]})");
    Transform& counter = ui.Find("Window/Counter")->GetTransform();
    rt.Frames(1);
    EXPECT_NEAR(counter.Position().x, 700, 1e-3) << "the pivot, at the top-right corner less the margins";
    EXPECT_NEAR(counter.Position().y, 1250, 1e-3);
    static_cast<RectTransform&>(ui.Find("Window")->GetTransform()).SetSizeDelta({-100, -100});
    rt.Frames(1);
    EXPECT_NEAR(counter.Position().x, 650, 1e-3);
    EXPECT_NEAR(counter.Position().y, 1200, 1e-3);
    EXPECT_EQ(screen.Null()->FramesBegun(), 0);
}

TEST(RectTransformLayout, AnUndrawnLayoutPlacesEveryChangeItDidNotSeeHappen) {
    // Frames that are not drawn place only what changed since the last layout; these are the changes that reach an
    // element without a setter on the element itself.
    Testing::EngineTestRuntime rt;
    Testing::TestScreen screen(rt);
    screen.Render().SetDrawing(false);
    rt.NewScene();
    SceneObject& ui = rt.AddFromJson(R"({"name": "UI", "components": [{"type": "RectTransform"}, {"type": "Canvas"}],
      "children": [{"name": "Window", "components": [{"type": "RectTransform",
          "fields": {"_anchorMin": [0, 0], "_anchorMax": [1, 1], "_sizeDelta": [0, 0]}}],
        "children": [{"name": "Panel", "components": [{"type": "RectTransform",
          "fields": {"_anchorMin": [0, 0], "_anchorMax": [1, 1], "_sizeDelta": [-40, -40]}}],
          "children": [
            {"name": "Counter", "components": [{"type": "RectTransform",
              "fields": {"_anchorMin": [1, 1], "_anchorMax": [1, 1], "_pivot": [1, 1], "_sizeDelta": [100, 50]}}]},
            {"name": "Badge", "components": [{"type": "RectTransform",
              "fields": {"_anchorMin": [0, 0], "_anchorMax": [0, 0], "_pivot": [0, 0], "_sizeDelta": [30, 30]}}]}
          ]}]}]})");
    SceneObject& panel = *ui.Find("Window/Panel");
    auto& window = static_cast<RectTransform&>(ui.Find("Window")->GetTransform());
    auto& counter = static_cast<RectTransform&>(ui.Find("Window/Panel/Counter")->GetTransform());
    Transform& badge = ui.Find("Window/Panel/Badge")->GetTransform();
    auto expectAt = [](const Transform& t, float x, float y, const char* what) {
        EXPECT_NEAR(t.Position().x, x, 1e-3) << what;
        EXPECT_NEAR(t.Position().y, y, 1e-3) << what;
    };
    rt.Frames(1);
    expectAt(counter, 700, 1260, "the panel's top-right corner");
    expectAt(badge, 20, 20, "the panel's bottom-left corner");

    // The window shrinks while the panel is switched off: switched on again, the panel fits the new window.
    panel.SetActive(false);
    window.SetSizeDelta({-100, -100});
    rt.Frames(1);
    panel.SetActive(true);
    rt.Frames(1);
    expectAt(counter, 650, 1210, "placed in the window as it became while the panel was off");
    expectAt(badge, 70, 70, "its sibling too");

    // Only an element deep down changes: it is placed, though nothing above it moved.
    counter.SetAnchorMin({0, 1});
    counter.SetAnchorMax({0, 1});
    rt.Frames(1);
    expectAt(counter, 70, 1210, "anchored to the panel's top-left corner now");

    // The window grows back and the game asks where the counter is before the next layout: that question places the
    // window, the panel and the counter, and the next layout still places the badge in the panel's new size.
    window.SetSizeDelta({0, 0});
    EXPECT_NEAR(counter.ScreenRect().y, 1210, 1e-3) << "the answer comes from the new window";
    rt.Frames(1);
    expectAt(counter, 20, 1260, "");
    expectAt(badge, 20, 20, "the sibling nobody asked about");
}

} // namespace
} // namespace Aeon
