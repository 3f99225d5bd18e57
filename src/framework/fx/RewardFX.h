#pragma once
#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace Orvane::Common::FX {

// One pooled flying item of a reward effect: its visibility group and its rectangle. It is idle until launched and
// idle again once it has arrived; items are never destroyed, only switched off.
class RewardFX {
public:
    // Takes the item's group (adding one when it has none) and makes it invisible and see-through to the pointer.
    void Init(Aeon::SceneObject& item);

    bool isActive = false;
    Aeon::CanvasGroup* canvasGroup = nullptr;
    Aeon::RectTransform* rectTransform = nullptr;

    Aeon::SceneObject* GameObject() const { return _item; }

private:
    Aeon::SceneObject* _item = nullptr;
};

} // namespace Orvane::Common::FX
