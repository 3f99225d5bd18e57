#pragma once
#include <cstdint>

#include "engine/core/Component.h"

namespace Aeon {

class SceneObject;

// A group over a subtree of screen elements: its alpha multiplies theirs; `_interactable` false makes the buttons
// in it ignore the player (they still catch the pointer, so nothing below reacts); `_blocksRaycasts` false lets the
// pointer through them to whatever lies below. Alpha alone never changes what the pointer hits. Groups nest unless
// one ignores its parents. A group on an object that is not a screen element still covers the canvases below it.
class CanvasGroup : public Component {
public:
    void Fields(FieldBinder& f) override;
    void OnEnable() override;
    void OnDisable() override;
    const CanvasGroup* AsCanvasGroup() const override { return this; }

    float Alpha() const { return _alpha; }
    void SetAlpha(float alpha) { _alpha = alpha < 0 ? 0 : alpha > 1 ? 1 : alpha; }
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool v);
    bool BlocksRaycasts() const { return _blocksRaycasts; }
    void SetBlocksRaycasts(bool v) { _blocksRaycasts = v; }
    bool IgnoreParentGroups() const { return _ignoreParentGroups; }
    void SetIgnoreParentGroups(bool v);

    // Whether the running groups on `object` and above it let elements there be used.
    static bool AllowsInteraction(const SceneObject& object);
    // Counts every change of any group's interactivity (a group switched on or off included), so that a button
    // needs to look up its groups again only when this has changed.
    static uint64_t InteractionVersion();

private:
    float _alpha = 1;
    bool _interactable = true;
    bool _blocksRaycasts = true;
    bool _ignoreParentGroups = false;
};

} // namespace Aeon
