#include <gtest/gtest.h>

#include "engine/input/BoxCollider2D.h"
#include "engine/input/CircleCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/engine/input/PointerProbe.h"
#include "tests/support/engine/InputScript.h"

namespace Aeon {
namespace {

using Testing::ClickProbe;

// A world with a camera (128 px per unit, centred on the origin) and a tappable house, and a screen canvas over it
// with a 200 x 200 panel in the middle of the screen that holds a button.
class RaycastTest : public ::testing::Test {
protected:
    Testing::EngineTestRuntime rt;
    Testing::InputScript input{rt};
    Scene& scene = rt.NewScene();

    SceneObject& world = rt.AddFromJson(R"({"name": "World", "children": [
        {"name": "Camera", "transform": {"position": [0, 0, -10]}, "components": [
            {"type": "Camera", "fields": {"_orthographicSize": 5}}]},
        {"name": "Ground", "components": [{"type": "BoxCollider2D", "fields": {"_size": [100, 100]}}]},
        {"name": "House", "components": [
            {"type": "SpriteRenderer", "fields": {"_size": [2, 2], "_sortingOrder": 5}},
            {"type": "BoxCollider2D", "fields": {"_size": [2, 2]}}]},
        {"name": "Bird", "transform": {"position": [0.5, 0.5, 0]}, "components": [
            {"type": "SpriteRenderer", "fields": {"_size": [1, 1], "_sortingOrder": 1}},
            {"type": "CircleCollider2D", "fields": {"_radius": 0.5}}]}
      ]})");
    SceneObject& ui = rt.AddFromJson(R"({"name": "UI", "components": [{"type": "RectTransform"}, {"type": "Canvas"}],
      "children": [{"name": "Panel", "components": [
            {"type": "RectTransform", "fields": {"_sizeDelta": [200, 200]}},
            {"type": "CanvasGroup"}, {"type": "Image"}],
          "children": [{"name": "Button", "components": [
            {"type": "RectTransform", "fields": {"_sizeDelta": [100, 50]}}, {"type": "Image"}, {"type": "Button"}]}]}
      ]})");
    SceneObject& panel = *ui.Find("Panel");
    SceneObject& button = *ui.Find("Panel/Button");

    std::vector<RaycastHit> hits;

    std::string HitAt(Vec2 screen) {
        const RaycastHit hit = input.System().Raycast(screen);
        return hit.object ? hit.object->Name() : "nothing";
    }
};

TEST_F(RaycastTest, TheTopmostDrawnThingIsHitFirst) {
    EXPECT_EQ(HitAt({360, 640}), "Button") << "the screen is above the world; children above parents";
    EXPECT_EQ(HitAt({360 + 90, 640}), "Panel");
    // Outside the panel: the world, by sorting order, not by tree order.
    EXPECT_EQ(HitAt({360 + 115, 640 + 64}), "House") << "house order 5 over the bird's order 1";
    EXPECT_EQ(HitAt({360 + 150, 640 - 200}), "Ground");
    input.System().RaycastAll({360 + 115, 640 + 64}, hits);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].object->Name(), "House");
    EXPECT_EQ(hits[1].object->Name(), "Bird");
    EXPECT_EQ(hits[2].object->Name(), "Ground");
    EXPECT_NEAR(hits[0].worldPosition.x, 115.0 / 128, 1e-4);

    // A window opened later covers the panel, until the panel is moved to the end of its siblings.
    SceneObject& cover = ui.CreateChild("Cover");
    cover.ReplaceTransform<RectTransform>().SetSizeDelta({100, 100});
    cover.AddComponent<Image>();
    EXPECT_EQ(HitAt({360, 640}), "Cover");
    panel.SetAsLastSibling();
    EXPECT_EQ(HitAt({360, 640}), "Button");
}

TEST_F(RaycastTest, CanvasGroupsAndRaycastTargetsDecideWhatCatchesThePointer) {
    auto& group = *panel.GetComponent<CanvasGroup>();
    struct Case {
        const char* what;
        float alpha;
        bool blocks, interactable, panelTarget, buttonTarget;
        const char* centre; // what the middle of the screen hits
        const char* edge;   // what the panel's edge hits
    };
    const Case cases[] = {
        {"as built", 1, true, true, true, true, "Button", "Panel"},
        {"invisible still catches", 0, true, true, true, true, "Button", "Panel"},
        {"not blocking lets it through", 1, false, true, true, true, "House", "House"},
        {"not interactable still catches", 1, true, false, true, true, "Button", "Panel"},
        {"button not a target", 1, true, true, true, false, "Panel", "Panel"},
        {"neither a target", 1, true, true, false, false, "House", "House"},
    };
    for (const Case& c : cases) {
        group.SetAlpha(c.alpha);
        group.SetBlocksRaycasts(c.blocks);
        group.SetInteractable(c.interactable);
        panel.GetComponent<Image>()->SetRaycastTarget(c.panelTarget);
        button.GetComponent<Image>()->SetRaycastTarget(c.buttonTarget);
        EXPECT_EQ(HitAt({360, 640}), c.centre) << c.what;
        EXPECT_EQ(HitAt({360 + 90, 640 + 50}), c.edge) << c.what;
    }
}

TEST_F(RaycastTest, ButtonsClickOnlyWhenInteractable) {
    auto& b = *button.GetComponent<Button>();
    int clicks = 0;
    auto sub = b.OnClick().Subscribe([&] { ++clicks; });
    auto& house = world.Find("House")->AddComponent<ClickProbe>();
    input.Tap(360, 640);
    EXPECT_EQ(clicks, 1);

    // A group that is not interactable still swallows the tap: neither the button nor the world below hears it.
    panel.GetComponent<CanvasGroup>()->SetInteractable(false);
    input.Tap(360, 640);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(house.clicks, 0);
    EXPECT_FALSE(b.IsInteractable());
    panel.GetComponent<CanvasGroup>()->SetInteractable(true);
    b.SetInteractable(false);
    input.Tap(360, 640);
    EXPECT_EQ(clicks, 1);
    b.SetInteractable(true);
    input.Tap(360, 640);
    EXPECT_EQ(clicks, 2);

    // A hidden window (transparent, not blocking) lets taps reach the world.
    panel.GetComponent<CanvasGroup>()->SetAlpha(0);
    panel.GetComponent<CanvasGroup>()->SetBlocksRaycasts(false);
    input.Tap(360, 640);
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(house.clicks, 1);
}

} // namespace
} // namespace Aeon

namespace Aeon {
namespace {

// A world canvas on a building, under a civilization object that carries a group: the group fades and blocks the
// canvas as if the canvas were inside it, unless the canvas's own group ignores the groups above.
TEST(WorldCanvasGroups, AGroupAboveAWorldCanvasCoversItUnlessItIgnoresItsParents) {
    Testing::EngineTestRuntime rt;
    Testing::InputScript input{rt};
    rt.NewScene();
    SceneObject& civ = rt.AddFromJson(R"({"name": "Civ", "components": [{"type": "CanvasGroup"}], "children": [
        {"name": "Camera", "transform": {"position": [0, 0, -10]}, "components": [
            {"type": "Camera", "fields": {"_orthographicSize": 5}}]},
        {"name": "Building", "children": [{"name": "Ui", "transform": {"scale": [0.01, 0.01, 1]},
          "components": [{"type": "RectTransform", "fields": {"_sizeDelta": [200, 200]}},
                         {"type": "Canvas", "fields": {"_renderMode": 1}}],
          "children": [{"name": "Button", "components": [
            {"type": "RectTransform", "fields": {"_sizeDelta": [100, 100]}}, {"type": "Image"}, {"type": "Button"}]}]}]}
      ]})");
    auto& group = *civ.GetComponent<CanvasGroup>();
    auto hitAt = [&] {
        const RaycastHit hit = input.System().Raycast({360, 640});
        return hit.object ? hit.object->Name() : std::string("nothing");
    };
    EXPECT_EQ(hitAt(), "Button");
    group.SetBlocksRaycasts(false);
    EXPECT_EQ(hitAt(), "nothing") << "the civilization's group lets the pointer through its canvases";
    group.SetBlocksRaycasts(true);
    group.SetInteractable(false);
    auto* button = civ.Find("Building/Ui/Button")->GetComponent<Button>();
    EXPECT_FALSE(button->IsInteractable());
    auto& own = civ.Find("Building/Ui")->AddComponent<CanvasGroup>();
    own.SetIgnoreParentGroups(true);
    group.SetBlocksRaycasts(false);
    EXPECT_EQ(hitAt(), "Button") << "a canvas whose group ignores its parents answers on its own";
    EXPECT_TRUE(button->IsInteractable());
}

} // namespace
} // namespace Aeon
