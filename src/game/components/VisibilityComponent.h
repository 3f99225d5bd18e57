#pragma once
#include "engine/core/Component.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/VisibilityHandler.h"
#include "engine/rx/ReactiveProperty.h"

namespace Tessel::Aeonfold::Components {

// Whether the sprite beside it is on screen: false until the camera first sees it, then true while seen and false
// while not. Views and decorations pause their animations while scrolled away.
class VisibilityComponent : public Aeon::Component, public Aeon::IVisibilityHandler {
public:
    void Awake() override { _renderer = GetComponent<Aeon::SpriteRenderer>(); }
    void OnBecameVisible() override { IsVisible.SetValue(true); }
    void OnBecameInvisible() override { IsVisible.SetValue(false); }

    Aeon::SpriteRenderer* Renderer() const { return _renderer; }
    Aeon::Rx::ReactiveProperty<bool> IsVisible{false};

private:
    Aeon::SpriteRenderer* _renderer = nullptr;
};

} // namespace Tessel::Aeonfold::Components
