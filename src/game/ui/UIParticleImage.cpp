/*
 * Draws the emitter's live particles in two passes over the same list. The first finds the tallest
 * particle, which decides how finely the texture is rastered; the second places, turns and tints
 * each one. Nothing is drawn without a live emitter or when the tint is fully transparent.
 */
#include "game/ui/UIParticleImage.h"

#include <algorithm>
#include <cmath>

#include "engine/render/DrawContext.h"

namespace Tessel::Aeonfold::UI {

void UIParticleImage::DrawGraphic(Aeon::Renderer& renderer, const Aeon::UiFrame& frame, float groupAlpha) {
    if (!_emitter || !_emitter->IsAlive()) return;
    const Aeon::Color tint = DrawColor(groupAlpha);
    if (tint.a <= 0) return;
    Aeon::Texture* texture = _texture.Get(renderer, _emitter->Sprite().path);
    // Stays 1 without a usable texture, which makes the particles square.
    float aspect = 1;
    if (texture) {
        const Aeon::Vec2 n = texture->NativeSize();
        if (n.y > 0) aspect = n.x / n.y;
        float tallest = 0;
        for (const auto& p : _emitter->Particles())
            tallest = std::max(tallest, p.size);
        // One raster serves all sizes: a picture 50 high with a tallest particle of 100 asks for
        // scale 2, before the screen factors.
        if (n.y > 0 && tallest > 0)
            renderer.EnsureRaster(*texture, tallest / n.y * frame.rootScale * renderer.RasterScale());
    }
    constexpr float Degrees = 57.29578f;
    for (const auto& p : _emitter->Particles()) {
        const float h = p.size, w = p.size * aspect;
        // A picture drawn upright points along the flight when turned by the flight's angle from straight down.
        const float turn = _alignToVelocity && (p.velocity.x != 0 || p.velocity.y != 0)
                               ? std::atan2(p.velocity.x, -p.velocity.y) * Degrees
                               : 0.0f;
        // A velocity of (0, -5) gives a turn of 0 and (5, 0) gives 90 degrees.
        const Aeon::Affine2 place = frame.toScreen * Aeon::Affine2::TRS(p.position, turn, {1, 1});
        const Aeon::Color c{p.color.r * tint.r, p.color.g * tint.g, p.color.b * tint.b, p.color.a * tint.a};
        Aeon::DrawMapped(renderer, texture, {}, {-w / 2, -h / 2, w, h}, place, c);
    }
}

} // namespace Tessel::Aeonfold::UI
