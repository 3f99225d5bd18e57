#pragma once
#include "engine/render/Drawable.h"
#include "engine/render/TextureSlot.h"

namespace Aeon {

namespace Fx {
class ParticleEmitter;
}

// Draws the live particles of the emitter on the same object: its picture (or a solid square without one) at each
// particle's position, size and colour, in the emitter's local space.
class ParticleRenderer : public Drawable {
public:
    void Fields(FieldBinder& f) override;
    void Awake() override;

    bool WorldBounds(Renderer& renderer, RectF& out) override;
    void Draw(DrawContext& context) override;

private:
    Fx::ParticleEmitter* Emitter();

    Fx::ParticleEmitter* _emitter = nullptr;
    TextureSlot _texture;
};

} // namespace Aeon
