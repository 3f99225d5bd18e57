/*
 * Checks the arithmetic of an orthographic camera on a 720 x 1280 screen: its scale, its visible
 * rectangle, and the conversions between world, screen and viewport points. The fixture builds a
 * camera in a fresh scene for each test, and the expected values are worked out by hand from its
 * position and size.
 */
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "tests/support/engine/EngineTestRuntime.h"

namespace Aeon {
namespace {

class CameraTest : public ::testing::Test {
protected:
    Testing::EngineTestRuntime rt;
    Camera& MakeCamera(Vec3 position, float size) {
        Scene& scene = rt.NewScene();
        SceneObject& o = scene.CreateRoot("Camera");
        o.GetTransform().SetLocalPosition(position);
        Camera& c = o.AddComponent<Camera>();
        c.SetOrthographicSize(size);
        return c;
    }
};

TEST_F(CameraTest, OrthographicSizeIsHalfTheVisibleHeight) {
    // One civilization (10.08 units) fills the screen height.
    Camera& cam = MakeCamera({0, 10.08f, -10}, 5.04f);
    // The full height is twice the size, 10.08 units, so 1280 pixels give about 127 pixels per
    // unit.
    EXPECT_NEAR(cam.PixelsPerUnit(), 1280 / 10.08, 1e-3);
    const RectF view = cam.ViewRect();
    // The rectangle's y is its bottom edge: the centre at 10.08 less the half height of 5.04.
    EXPECT_NEAR(view.y, 5.04, 1e-4);
    EXPECT_NEAR(view.h, 10.08, 1e-4);
    // The width follows from the screen's proportions: 10.08 * 720 / 1280 = 5.67 units.
    EXPECT_NEAR(view.w, 10.08 * 720 / 1280, 1e-4);
    EXPECT_NEAR(view.Center().x, 0, 1e-5);
}

TEST_F(CameraTest, WorldScreenAndViewportPointsConvertBothWays) {
    Camera& cam = MakeCamera({2, 3, -10}, 5);
    struct Case {
        Vec3 world;
        Vec2 screen;
    };
    const float ppu = 128; // 1280 / (2 * 5)
    const Case cases[] = {
        {{2, 3, 0}, {360, 640}},          // the camera's centre
        {{2, 8, 0}, {360, 1280}},         // top edge
        {{2 - 360 / ppu, -2, 0}, {0, 0}}, // bottom-left corner
        {{3, 4, 0}, {360 + ppu, 640 + ppu}},
    };
    for (const Case& c : cases) {
        const Vec3 s = cam.WorldToScreenPoint(c.world);
        EXPECT_NEAR(s.x, c.screen.x, 1e-3);
        EXPECT_NEAR(s.y, c.screen.y, 1e-3);
        EXPECT_NEAR(s.z, 10, 1e-5) << "distance in front of the camera";
        // The screen point keeps its depth of 10 in z, which is what brings the way back to world
        // z = 0 from a camera at z = -10.
        const Vec3 back = cam.ScreenToWorldPoint(s);
        EXPECT_NEAR(back.x, c.world.x, 1e-4);
        EXPECT_NEAR(back.y, c.world.y, 1e-4);
        EXPECT_NEAR(back.z, c.world.z, 1e-4);
        // Viewport points are screen points divided by the screen size, so the camera's centre is
        // (0.5, 0.5) and the top edge has y = 1.
        const Vec3 v = cam.WorldToViewportPoint(c.world);
        EXPECT_NEAR(v.x, c.screen.x / 720, 1e-5);
        EXPECT_NEAR(v.y, c.screen.y / 1280, 1e-5);
    }
    // A point far above the view is outside 0..1 (the pearl of an off-screen civilization shows nothing).
    EXPECT_GT(cam.WorldToViewportPoint({2, 30, 0}).y, 1);
}

} // namespace
} // namespace Aeon
