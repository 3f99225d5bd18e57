#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/render/NullRenderer.h"
#include "tests/engine/render/RenderFixture.h"
#include "tests/support/engine/TestScreen.h"

namespace Aeon {
namespace {

using Testing::AddCamera;
using Testing::AddSprite;
using Testing::TestImage;

class DrawOrderTest : public ::testing::Test {
protected:
    Testing::EngineTestRuntime rt;
    Testing::TestScreen screen{rt};
    NullRenderer& null = *screen.Null();
    Scene& scene = rt.NewScene();

    void SetUp() override { null.SetRecording(true); }

    // The red channel of each drawn colour identifies the sprite.
    std::vector<float> DrawnReds() {
        rt.Frames(1);
        std::vector<float> out;
        for (auto& r : null.Records())
            out.push_back(r.color.r);
        return out;
    }
};

TEST_F(DrawOrderTest, SortingLayerThenOrderThenTreeOrder) {
    AddCamera(scene, {0, 0, -10}, 5);
    SceneObject& world = scene.CreateRoot("World");
    const std::string img = TestImage("red_square.svg");
    auto& back = AddSprite(world, "Back", img, {0, 0, 0}, {1, 1}, {0.1f, 1, 1, 1});
    auto& front = AddSprite(world, "Front", img, {0, 0, 0}, {1, 1}, {0.2f, 1, 1, 1});
    auto& later = AddSprite(world, "SameOrderLater", img, {0, 0, 0}, {1, 1}, {0.3f, 1, 1, 1});
    auto& low = AddSprite(world, "Low", img, {0, 0, 0}, {1, 1}, {0.4f, 1, 1, 1});
    back.SetSortingOrder(5);
    later.SetSortingOrder(5);
    front.SetSortingLayer(1);
    front.SetSortingOrder(-10); // a higher layer wins whatever its order
    low.SetSortingOrder(0);
    EXPECT_EQ(DrawnReds(), (std::vector<float>{0.4f, 0.1f, 0.3f, 0.2f}));

    // Moving an object to the end of its siblings puts it above its equals.
    back.GameObject().SetAsLastSibling();
    EXPECT_EQ(DrawnReds(), (std::vector<float>{0.4f, 0.3f, 0.1f, 0.2f}));

    // Hidden and inactive sprites are not drawn.
    later.SetVisible(false);
    low.GameObject().SetActive(false);
    EXPECT_EQ(DrawnReds(), (std::vector<float>{0.1f, 0.2f}));
}

// The order is kept from frame to frame and put right as keys change: whatever changes, it must be the order that
// sorting from scratch gives, with ties going to tree order.
TEST_F(DrawOrderTest, TheKeptOrderFollowsEveryChangeOfKeysAndTies) {
    AddCamera(scene, {0, 0, -10}, 5);
    SceneObject& world = scene.CreateRoot("World");
    const std::string img = TestImage("red_square.svg");
    std::vector<SpriteRenderer*> s;
    for (int i = 0; i < 5; ++i)
        s.push_back(&AddSprite(world, "S" + std::to_string(i), img, {0, 0, 0}, {1, 1}, {0.1f * (i + 1), 1, 1, 1}));
    struct Case {
        const char* change;
        std::function<void()> apply;
        std::vector<float> drawn;
    };
    const std::vector<Case> cases = {
        {"all tied: tree order", [] {}, {0.1f, 0.2f, 0.3f, 0.4f, 0.5f}},
        {"the last sent to the back", [&] { s[4]->SetSortingOrder(-1); }, {0.5f, 0.1f, 0.2f, 0.3f, 0.4f}},
        {"reversed by order",
         [&] {
             for (int i = 0; i < 5; ++i)
                 s[static_cast<size_t>(i)]->SetSortingOrder(10 - i);
         },
         {0.5f, 0.4f, 0.3f, 0.2f, 0.1f}},
        {"two tie again: the earlier in the tree first",
         [&] {
             s[3]->SetSortingOrder(9);
             s[0]->SetSortingOrder(9);
         },
         {0.5f, 0.3f, 0.1f, 0.2f, 0.4f}},
        {"a layer beats every order", [&] { s[2]->SetSortingLayer(-1); }, {0.3f, 0.5f, 0.1f, 0.2f, 0.4f}},
        {"a tie moved in the tree", [&] { s[3]->GameObject().SetAsFirstSibling(); }, {0.3f, 0.5f, 0.4f, 0.1f, 0.2f}},
        {"one switched off", [&] { s[1]->GameObject().SetActive(false); }, {0.3f, 0.5f, 0.4f, 0.1f}},
        {"and on again", [&] { s[1]->GameObject().SetActive(true); }, {0.3f, 0.5f, 0.4f, 0.1f, 0.2f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        c.apply();
        EXPECT_EQ(DrawnReds(), c.drawn);
        EXPECT_EQ(DrawnReds(), c.drawn) << "a second frame with nothing changed";
    }
}

TEST_F(DrawOrderTest, ScreenCanvasesComeAfterTheWholeWorld) {
    // The canvas comes first in the tree and has the lowest order, and is still drawn last.
    rt.AddFromJson(R"({"name": "UI", "components": [{"type": "RectTransform"},
        {"type": "Canvas", "fields": {"_sortingOrder": -100}}],
      "children": [
        {"name": "Under", "components": [{"type": "RectTransform"}, {"type": "Image", "fields": {"_color": [0.7, 1, 1, 1]}}]},
        {"name": "Over", "components": [{"type": "RectTransform"}, {"type": "Image", "fields": {"_color": [0.8, 1, 1, 1]}}]}
      ]})");
    rt.AddFromJson(R"({"name": "Popup", "components": [{"type": "RectTransform"},
        {"type": "Canvas", "fields": {"_sortingOrder": 10}}],
      "children": [
        {"name": "Panel", "components": [{"type": "RectTransform"}, {"type": "Image", "fields": {"_color": [0.9, 1, 1, 1]}}]}
      ]})");
    AddCamera(scene, {0, 0, -10}, 5);
    auto& sprite =
        AddSprite(scene.CreateRoot("World"), "S", TestImage("red_square.svg"), {0, 0, 0}, {1, 1}, {0.1f, 1, 1, 1});
    sprite.SetSortingLayer(100);
    EXPECT_EQ(DrawnReds(), (std::vector<float>{0.1f, 0.7f, 0.8f, 0.9f}));

    // Without a camera there is no world to draw; the screen still is.
    scene.Find("Camera")->SetActive(false);
    EXPECT_EQ(DrawnReds(), (std::vector<float>{0.7f, 0.8f, 0.9f}));
}

TEST_F(DrawOrderTest, SpritesLandWhereTheCameraSeesThem) {
    AddCamera(scene, {0, 0, -10}, 5); // 128 screen pixels per unit
    SceneObject& world = scene.CreateRoot("World");
    auto& s = AddSprite(world, "S", TestImage("red_square.svg"), {1, 2, 0}, {1, 1});
    rt.Frames(1);
    ASSERT_EQ(null.Records().size(), 1u);
    RectF d = null.Records()[0].dest;
    // Centre (1, 2) is screen (488, 896); the target's y runs downwards from the top.
    EXPECT_FLOAT_EQ(d.x, 424);
    EXPECT_FLOAT_EQ(d.y, 1280 - 896 - 64);
    EXPECT_FLOAT_EQ(d.w, 128);
    EXPECT_FLOAT_EQ(d.h, 128);

    // The pivot sits at the position; parents scale and turn their children.
    s.SetPivot({0, 0});
    world.GetTransform().SetLocalPosition({6, 0, 0});
    world.GetTransform().SetLocalScale({2, 2, 1});
    world.GetTransform().SetLocalRotationZ(90);
    rt.Frames(1);
    ASSERT_EQ(null.Records().size(), 1u);
    d = null.Records()[0].dest;
    // (1, 2) scaled by 2 and turned a quarter counter-clockwise is (-4, 2), plus the parent's (6, 0); the 2 x 2
    // square's centre is one unit further along the turned axes: (1, 3).
    EXPECT_FLOAT_EQ(d.x + d.w / 2, 360 + 1 * 128);
    EXPECT_FLOAT_EQ(1280 - (d.y + d.h / 2), 640 + 3 * 128);
    EXPECT_FLOAT_EQ(d.w, 256);
    EXPECT_FLOAT_EQ(null.Records()[0].rotation, -90) << "counter-clockwise in the world is clockwise-negative";

    // Sprites wholly off the screen are skipped; the image's own size is used when no size is given.
    s.SetSize({0, 0});
    s.SetPixelsPerUnit(50); // the 100 px test image is 2 x 2 units
    world.GetTransform().SetLocalRotationZ(0);
    world.GetTransform().SetLocalScale({1, 1, 1});
    world.GetTransform().SetLocalPosition({0, 0, 0});
    rt.Frames(1);
    ASSERT_EQ(null.Records().size(), 1u);
    EXPECT_FLOAT_EQ(null.Records()[0].dest.w, 256);
    world.GetTransform().SetLocalPosition({50, 0, 0});
    rt.Frames(1);
    EXPECT_TRUE(null.Records().empty());
}

} // namespace
} // namespace Aeon
