#include "engine/ui/CanvasGroup.h"

#include "engine/core/FieldBinder.h"
#include "engine/core/SceneObject.h"

namespace Aeon {

void CanvasGroup::Fields(FieldBinder& f) {
    f("_alpha", _alpha);
    f("_interactable", _interactable);
    f("_blocksRaycasts", _blocksRaycasts);
    f("_ignoreParentGroups", _ignoreParentGroups);
    SetAlpha(_alpha);
}

bool CanvasGroup::AllowsInteraction(const SceneObject& object) {
    for (const SceneObject* o = &object; o; o = o->Parent()) {
        for (auto& c : o->Components()) {
            auto* g = dynamic_cast<const CanvasGroup*>(c.get());
            if (!g || !g->IsActiveAndEnabled()) continue;
            if (!g->_interactable) return false;
            if (g->_ignoreParentGroups) return true;
        }
    }
    return true;
}

} // namespace Aeon
