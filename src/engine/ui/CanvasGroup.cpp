#include "engine/ui/CanvasGroup.h"

#include "engine/core/FieldBinder.h"
#include "engine/core/SceneObject.h"

namespace Aeon {

namespace {
uint64_t g_interactionVersion = 1;
} // namespace

uint64_t CanvasGroup::InteractionVersion() {
    return g_interactionVersion;
}

// A group that allows interaction and defers to the groups above changes nobody's interactivity by starting or
// stopping (the pooled effects switch such groups on and off all the time), so the buttons need not look again.
void CanvasGroup::OnEnable() {
    if (!_interactable || _ignoreParentGroups) ++g_interactionVersion;
}

void CanvasGroup::OnDisable() {
    if (!_interactable || _ignoreParentGroups) ++g_interactionVersion;
}

void CanvasGroup::SetInteractable(bool v) {
    if (v == _interactable) return;
    _interactable = v;
    ++g_interactionVersion;
}

void CanvasGroup::SetIgnoreParentGroups(bool v) {
    if (v == _ignoreParentGroups) return;
    _ignoreParentGroups = v;
    ++g_interactionVersion;
}

void CanvasGroup::Fields(FieldBinder& f) {
    f("_alpha", _alpha);
    f("_interactable", _interactable);
    f("_blocksRaycasts", _blocksRaycasts);
    f("_ignoreParentGroups", _ignoreParentGroups);
    SetAlpha(_alpha);
    ++g_interactionVersion;
}

bool CanvasGroup::AllowsInteraction(const SceneObject& object) {
    for (const SceneObject* o = &object; o; o = o->Parent()) {
        for (auto& c : o->Components()) {
            const CanvasGroup* g = c->AsCanvasGroup();
            if (!g || !g->IsActiveAndEnabled()) continue;
            if (!g->_interactable) return false;
            if (g->_ignoreParentGroups) return true;
        }
    }
    return true;
}

} // namespace Aeon
