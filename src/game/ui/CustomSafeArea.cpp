#include "game/ui/CustomSafeArea.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace Tessel::Aeonfold::UI {

void CustomSafeArea::Awake() {
    auto* rect = dynamic_cast<Aeon::RectTransform*>(_rectTransform ? &_rectTransform->GetTransform() : &GetTransform());
    if (!rect) return;
    // The height is the anchors' span in the parent plus the size delta; only the size delta is ours to change.
    float span = 0;
    if (rect->AnchorMin().y != rect->AnchorMax().y) {
        if (auto* parent = dynamic_cast<Aeon::RectTransform*>(rect->Parent()))
            span = parent->Rect().h * (rect->AnchorMax().y - rect->AnchorMin().y);
    }
    rect->SetSizeDelta({rect->SizeDelta().x, _heightForHD - span});
}

} // namespace Tessel::Aeonfold::UI
