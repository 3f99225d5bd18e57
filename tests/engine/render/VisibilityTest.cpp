#include <gtest/gtest.h>

#include "engine/render/VisibilityHandler.h"
#include "tests/engine/render/RenderFixture.h"
#include "tests/support/engine/TestScreen.h"

namespace Aeon {
namespace {

using Testing::AddCamera;
using Testing::AddSprite;
using Testing::TestImage;

// Records what the engine told it, as a game's visibility flag would.
class VisibilityProbe : public Component, public IVisibilityHandler {
public:
    void OnBecameVisible() override { heard += "+"; }
    void OnBecameInvisible() override { heard += "-"; }
    std::string heard;
};

class VisibilityTest : public ::testing::Test {
protected:
    Testing::EngineTestRuntime rt;
    Testing::TestScreen screen{rt};
    Scene& scene = rt.NewScene();
    Camera& camera = AddCamera(scene, {0, 0, -10}, 5.04f);
    SpriteRenderer& sprite =
        AddSprite(scene.CreateRoot("World"), "House", TestImage("red_square.svg"), {0, 30, 0}, {2, 2});
    VisibilityProbe& probe = sprite.GameObject().AddComponent<VisibilityProbe>();

    // A headless run keeps visibility without drawing anything.
    void SetUp() override { screen.Render().SetDrawing(false); }
    void MoveCamera(float y) { camera.GetTransform().SetLocalPosition({0, y, -10}); }
};

TEST_F(VisibilityTest, EnteringAndLeavingTheViewIsReportedOnceEach) {
    rt.Frames(3);
    EXPECT_EQ(probe.heard, "") << "an unseen sprite says nothing until it is first seen";
    EXPECT_FALSE(sprite.IsVisible());

    MoveCamera(30);
    rt.Frames(3);
    EXPECT_EQ(probe.heard, "+");
    EXPECT_TRUE(sprite.IsVisible());

    // Just touching the view from above still counts: the sprite's lower edge (y 29) is inside a view up to 29.04.
    MoveCamera(29 - 5.04f + 0.04f);
    rt.Frames(1);
    EXPECT_EQ(probe.heard, "+");
    MoveCamera(20);
    rt.Frames(1);
    EXPECT_EQ(probe.heard, "+-");
    EXPECT_EQ(screen.Null()->FramesBegun(), 0) << "nothing was drawn";
}

TEST_F(VisibilityTest, AnUndrawnRunMayLookOnlyEveryFewFrames) {
    screen.Render().SetUndrawnInterval(6);
    rt.Frames(1); // a pass falls on this frame
    MoveCamera(30);
    rt.Frames(4);
    EXPECT_EQ(probe.heard, "") << "between passes nothing is noticed";
    rt.Frames(2);
    EXPECT_EQ(probe.heard, "+") << "the next pass sees it";
    screen.Render().SetDrawing(true);
    MoveCamera(0);
    rt.Frames(1);
    EXPECT_EQ(probe.heard, "+-") << "a drawn frame always looks";
}

TEST_F(VisibilityTest, HidingOrDisablingTheSpriteMakesItUnseen) {
    MoveCamera(30);
    rt.Frames(1);
    ASSERT_EQ(probe.heard, "+");

    sprite.SetVisible(false);
    rt.Frames(1);
    EXPECT_EQ(probe.heard, "+-");
    sprite.SetVisible(true);
    rt.Frames(1);
    EXPECT_EQ(probe.heard, "+-+");

    // Disabling tells at once; enabling waits for the next visibility pass.
    sprite.SetEnabled(false);
    EXPECT_EQ(probe.heard, "+-+-");
    sprite.SetEnabled(true);
    EXPECT_EQ(probe.heard, "+-+-");
    rt.Frames(1);
    EXPECT_EQ(probe.heard, "+-+-+");

    // So does switching the whole object off, and the camera going away.
    sprite.GameObject().SetActive(false);
    sprite.GameObject().SetActive(true);
    rt.Frames(1);
    EXPECT_EQ(probe.heard, "+-+-+-+");
    camera.GameObject().SetActive(false);
    rt.Frames(1);
    EXPECT_EQ(probe.heard, "+-+-+-+-");
}

} // namespace
} // namespace Aeon
