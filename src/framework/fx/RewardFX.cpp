/*
 * Caches the parts of one effect item and starts it hidden.
 */
#include "framework/fx/RewardFX.h"

namespace Orvane::Common::FX {

void RewardFX::Init(Aeon::SceneObject& item) {
    _item = &item;
    canvasGroup = item.GetComponent<Aeon::CanvasGroup>();
    if (!canvasGroup) canvasGroup = &item.AddComponent<Aeon::CanvasGroup>();
    canvasGroup->SetAlpha(0);
    canvasGroup->SetInteractable(false);
    canvasGroup->SetBlocksRaycasts(false);
    // Null when the item's transform is not a RectTransform; the cast does not throw.
    rectTransform = dynamic_cast<Aeon::RectTransform*>(&item.GetTransform());
}

} // namespace Orvane::Common::FX
