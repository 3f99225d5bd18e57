#pragma once
#include "engine/core/FieldBinder.h"
#include "engine/fx/ParticleEmitter.h"
#include "engine/render/TextureSlot.h"
#include "engine/ui/Graphic.h"

namespace Tessel::Aeonfold::UI {

// Draws the live particles of the particle emitter on its object as pictures on the screen canvas: the emitter's
// units are canvas pixels here, each particle is its picture at the particle's size (its height; the width follows
// the picture's shape), turned along its flight and tinted with its colour. The rain of the main screen is one.
class UIParticleImage : public Aeon::Graphic {
public:
    UIParticleImage() { _raycastTarget = false; }
    void Fields(Aeon::FieldBinder& f) override {
        GraphicFields(f);
        f("_alignToVelocity", _alignToVelocity);
    }
    void Awake() override { _emitter = GetComponent<Aeon::Fx::ParticleEmitter>(); }
    void DrawGraphic(Aeon::Renderer& renderer, const Aeon::UiFrame& frame, float groupAlpha) override;

private:
    Aeon::Fx::ParticleEmitter* _emitter = nullptr;
    bool _alignToVelocity = true;
    Aeon::TextureSlot _texture;
};

} // namespace Tessel::Aeonfold::UI
