/*
 * Draws an emitter's particles as squares centred on their positions, which are local to this
 * object's transform. WorldBounds and Draw both read the live particle list from the emitter on
 * the same object, and without an emitter or particles neither yields anything. Each particle goes
 * through DrawMapped on its own, in list order.
 */
#include "engine/render/ParticleRenderer.h"

#include <algorithm>

#include "engine/core/FieldBinder.h"
#include "engine/core/Transform.h"
#include "engine/fx/ParticleEmitter.h"

namespace Aeon {

void ParticleRenderer::Fields(FieldBinder& f) {
    SortingFields(f);
}

void ParticleRenderer::Awake() {
    _emitter = GetComponent<Fx::ParticleEmitter>();
}

Fx::ParticleEmitter* ParticleRenderer::Emitter() {
    // Looks again while none is known, which covers an emitter added after Awake.
    if (!_emitter) _emitter = GetComponent<Fx::ParticleEmitter>();
    return _emitter;
}

bool ParticleRenderer::WorldBounds(Renderer& /*renderer*/, RectF& out) {
    Fx::ParticleEmitter* emitter = Emitter();
    if (!emitter || emitter->Particles().empty()) return false;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool any = false;
    for (const Fx::Particle& p : emitter->Particles()) {
        const float h = p.size * 0.5f;
        // The first particle seeds the box, so the local origin is not drawn into it: one at x 10
        // with size 2 spans 9 to 11, not 0 to 11.
        if (!any) {
            x0 = p.position.x - h, y0 = p.position.y - h, x1 = p.position.x + h, y1 = p.position.y + h;
            any = true;
            continue;
        }
        x0 = std::min(x0, p.position.x - h), y0 = std::min(y0, p.position.y - h);
        x1 = std::max(x1, p.position.x + h), y1 = std::max(y1, p.position.y + h);
    }
    out = MappedBounds(LocalToWorld(GetTransform()), {x0, y0, x1 - x0, y1 - y0});
    return true;
}

void ParticleRenderer::Draw(DrawContext& ctx) {
    Fx::ParticleEmitter* emitter = Emitter();
    if (!emitter || emitter->Particles().empty()) return;
    Texture* t = _texture.Get(ctx.renderer, emitter->Sprite().path);
    const Affine2 toScreen = ctx.worldToScreen * LocalToWorld(GetTransform());
    for (const Fx::Particle& p : emitter->Particles()) {
        if (p.color.a <= 0 || p.size <= 0) continue;
        const RectF local{p.position.x - p.size * 0.5f, p.position.y - p.size * 0.5f, p.size, p.size};
        if (t) {
            const Vec2 n = t->NativeSize();
            // Raster pixels wanted per native pixel: size 2 at 100 pixels per unit and raster
            // scale 1 over a 50-wide image asks for 4. The floor of 1 keeps a zero width from
            // dividing.
            ctx.renderer.EnsureRaster(*t,
                                      p.size * ctx.pixelsPerUnit * ctx.renderer.RasterScale() / std::max(1.0f, n.x));
        }
        // A null texture draws the particle as a solid square.
        DrawMapped(ctx.renderer, t, {}, local, toScreen, p.color);
    }
}

} // namespace Aeon
