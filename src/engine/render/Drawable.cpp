/*
 * Keeps a drawable's last visibility verdict and passes changes of it on to the handlers among its
 * object's components. A verdict arrives through ReportVisibility, from the render system or from
 * OnDisable, and an unchanged one stops there. Heard answers whether such news matters to anyone
 * and caches the answer.
 */
#include "engine/render/Drawable.h"

#include "engine/core/FieldBinder.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/render/VisibilityHandler.h"

namespace Aeon {

void Drawable::SortingFields(FieldBinder& f) {
    f("_sortingLayer", _sortingLayer);
    f("_sortingOrder", _sortingOrder);
}

void Drawable::OnDisable() {
    ReportVisibility(false);
}

bool Drawable::Heard() {
    // The component scan is repeated only after the population version has moved, since only then
    // can the set of handlers differ.
    if (_heardFor == Component::PopulationVersion()) return _heard;
    _heardFor = Component::PopulationVersion();
    _heard = UsesOwnVisibility();
    if (SceneObject* owner = GameObjectPtr()) {
        for (const auto& c : owner->Components()) {
            if (_heard) break;
            _heard = !c->IsDestroyed() && dynamic_cast<const IVisibilityHandler*>(c.get()) != nullptr;
        }
    }
    return _heard;
}

void Drawable::ReportVisibility(bool visible) {
    if (visible == _isVisible) return;
    // Stored before the handlers run, so a handler that reads IsVisible sees the new verdict.
    _isVisible = visible;
    SceneObject* owner = GameObjectPtr();
    if (!owner) return;
    // Index loop: a handler may add components while it hears the news.
    const auto& components = owner->Components();
    for (size_t i = 0; i < components.size(); ++i) {
        Component* c = components[i].get();
        if (c->IsDestroyed()) continue;
        auto* handler = dynamic_cast<IVisibilityHandler*>(c);
        if (!handler) continue;
        // One throwing handler is logged and the rest still hear the change.
        try {
            if (visible)
                handler->OnBecameVisible();
            else
                handler->OnBecameInvisible();
        } catch (const std::exception& e) {
            Log::Exception(c->TypeName() + (visible ? ".OnBecameVisible: " : ".OnBecameInvisible: ") + e.what());
        }
    }
}

} // namespace Aeon
