#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "tests/support/engine/EngineTestRuntime.h"

namespace Aeon {
namespace {

// A button asks the canvas groups above it every frame; it must see each change of the tree and of the groups.
TEST(SelectableGroups, AButtonFollowsTheGroupsAboveItWhateverChanges) {
    Testing::EngineTestRuntime rt;
    Scene& scene = rt.NewScene();
    SceneObject& open = scene.CreateRoot("Open");
    SceneObject& locked = scene.CreateRoot("Locked");
    auto& lockedGroup = locked.AddComponent<CanvasGroup>();
    lockedGroup.SetInteractable(false);
    SceneObject& panel = open.CreateChild("Panel");
    auto& button = panel.CreateChild("Button").AddComponent<Button>();
    rt.Frames(1);
    EXPECT_TRUE(button.IsInteractable());

    auto& group = panel.AddComponent<CanvasGroup>(); // a group added above it
    rt.Frames(1);
    group.SetInteractable(false); // a flag that changes nothing live
    EXPECT_FALSE(button.IsInteractable());
    group.SetInteractable(true);
    EXPECT_TRUE(button.IsInteractable());
    group.SetEnabled(false);
    EXPECT_TRUE(button.IsInteractable());
    group.SetEnabled(true);

    // Moved under the locked root, with nothing else changing.
    locked.AddChild(open.DetachChild(panel));
    EXPECT_FALSE(button.IsInteractable());
    lockedGroup.SetIgnoreParentGroups(false);
    group.SetIgnoreParentGroups(true); // the panel's own group stops the look upwards
    EXPECT_TRUE(button.IsInteractable());
}

} // namespace
} // namespace Aeon
