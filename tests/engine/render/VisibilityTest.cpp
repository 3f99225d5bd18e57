#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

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

// A figure whose every change of view switches another object on or off, as a walker's figure does with its props.
class Switcher : public Component, public IVisibilityHandler {
public:
    void OnBecameVisible() override { Flip(); }
    void OnBecameInvisible() override { Flip(); }
    void Flip() { other->SetActive(!other->ActiveSelf()); }
    SceneObject* other = nullptr;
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

// A verdict is kept while the view, the drawable's place and its own bounds stand; each of them changing on its own
// must still be noticed on the next pass.
TEST_F(VisibilityTest, EveryChangeThatMovesWhatTheCameraSeesIsNoticed) {
    SceneObject& world = *scene.Find("World");
    SceneObject& top = scene.CreateRoot("Top");
    top.AddChild(scene.DetachRoot(world));
    rt.Frames(1);
    ASSERT_EQ(probe.heard, "");

    struct Case {
        const char* change;
        std::function<void()> apply;
        const char* heard;
    };
    const std::vector<Case> cases = {
        {"the parent moved the sprite into the view",
         [&] {
             world.GetTransform().SetLocalPosition({0, -30, 0});
         },
         "+"},
        {"nothing changed", [] {}, "+"},
        {"the parent's parent moved it out",
         [&] {
             top.GetTransform().SetLocalPosition({40, 0, 0});
         },
         "+-"},
        {"the sprite grew back into the view",
         [&] {
             sprite.SetSize({200, 2});
         },
         "+-+"},
        {"its pivot took it out again",
         [&] {
             sprite.SetPivot({-60, 0.5f});
         },
         "+-+-"},
        {"the pivot back",
         [&] {
             sprite.SetPivot({0.5f, 0.5f});
         },
         "+-+-+"},
        {"a fade changes nothing",
         [&] {
             sprite.SetColor({1, 1, 1, 0.3f});
         },
         "+-+-+"},
        {"fully clear is unseen",
         [&] {
             sprite.SetColor({1, 1, 1, 0});
         },
         "+-+-+-"},
        {"shown again",
         [&] {
             sprite.SetColor({1, 1, 1, 1});
         },
         "+-+-+-+"},
        {"moved out while switched off, then on",
         [&] {
             sprite.GameObject().SetActive(false);
             sprite.GameObject().GetTransform().SetLocalPosition({0, 500, 0});
             sprite.GameObject().SetActive(true);
         },
         "+-+-+-+-"},
        {"the camera followed it", [&] { MoveCamera(500 - 30); }, "+-+-+-+-+"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        c.apply();
        rt.Frames(1);
        EXPECT_EQ(probe.heard, c.heard);
    }
}

// A handler that switches things ends its pass; the next one must go on past it, or a drawable further down the
// list behind figures that change their view every frame would never be judged at all.
class VisibilityBehindSwitchersTest : public VisibilityTest, public ::testing::WithParamInterface<bool> {};

TEST_P(VisibilityBehindSwitchersTest, APassEndedByAHandlerIsTakenUpWhereItStopped) {
    screen.Render().SetDrawing(GetParam());
    // The walkers come before the house in the tree.
    SceneObject& world = *scene.Find("World");
    SceneObject& walkers = scene.CreateRoot("Walkers");
    SceneObject& props = scene.CreateRoot("Props");
    props.AddComponent<VisibilityProbe>();
    std::vector<SceneObject*> figures;
    for (int i = 0; i < 3; ++i) {
        SpriteRenderer& figure = AddSprite(walkers, "Walker", TestImage("red_square.svg"), {0, 0, 0}, {1, 1});
        figure.GameObject().AddComponent<Switcher>().other = &props;
        figures.push_back(&figure.GameObject());
    }
    SceneObject& top = scene.CreateRoot("Top");
    top.AddChild(scene.DetachRoot(world));
    rt.Frames(1);
    ASSERT_EQ(probe.heard, "");

    world.GetTransform().SetLocalPosition({0, -30, 0}); // the house comes into the view
    for (int frame = 0; frame < 4; ++frame) {
        // Every walker steps in or out of the view each frame, so a handler ends every pass early.
        for (SceneObject* figure : figures)
            figure->GetTransform().SetLocalPosition({0, frame % 2 == 0 ? 40.0f : 0.0f, 0});
        rt.Frames(1);
    }
    EXPECT_EQ(probe.heard, "+") << "the house behind the walkers was judged";
}

INSTANTIATE_TEST_SUITE_P(DrawnAndUndrawn, VisibilityBehindSwitchersTest, ::testing::Bool());

} // namespace
} // namespace Aeon
