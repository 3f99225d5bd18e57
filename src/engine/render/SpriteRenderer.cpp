/*
 * Turns a sprite's path, size, pivot and colour into a rectangle in local space, then into world
 * bounds or a drawing on the screen. Both ways go through LocalRect and DrawnSize, so bounds and
 * picture agree. The texture is fetched on demand through the slot, which is reset when the path
 * may have changed.
 */
#include "engine/render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"

namespace Aeon {

void SpriteRenderer::Fields(FieldBinder& f) {
    f("_sprite", _sprite);
    f("_size", _size);
    f("_pixelsPerUnit", _pixelsPerUnit);
    f("_pivot", _pivot);
    f("_color", _color);
    f("_flipX", _flipX);
    f("_flipY", _flipY);
    f("_visible", _visible);
    SortingFields(f);
    // The bound value goes through the setter so that zero or less becomes 127; DrawnSize divides
    // by it.
    SetPixelsPerUnit(_pixelsPerUnit);
    _texture.Reset();
    ++_boundsVersion;
}

void SpriteRenderer::SetSprite(const AssetPath& sprite) {
    if (sprite == _sprite) return;
    _sprite = sprite;
    _texture.Reset();
    ++_boundsVersion;
}

Vec2 SpriteRenderer::DrawnSize(Renderer& renderer) {
    Texture* t = _texture.Get(renderer, _sprite.path);
    if (!t) return {};
    // Both sides must be positive: (3, 0) still gives the image's own size, 2 x 1 units for 254 x
    // 127 pixels at 127.
    if (_size.x > 0 && _size.y > 0) return _size;
    const Vec2 n = t->NativeSize();
    return {n.x / _pixelsPerUnit, n.y / _pixelsPerUnit};
}

RectF SpriteRenderer::LocalRect(Renderer& renderer) {
    const Vec2 s = DrawnSize(renderer);
    return {-_pivot.x * s.x, -_pivot.y * s.y, s.x, s.y};
}

bool SpriteRenderer::WorldBounds(Renderer& renderer, RectF& out) {
    // On false `out` is left untouched.
    if (!_visible || _color.a <= 0) return false;
    const RectF local = LocalRect(renderer);
    if (local.w <= 0 || local.h <= 0) return false;
    out = MappedBounds(LocalToWorld(GetTransform()), local);
    return true;
}

void SpriteRenderer::Draw(DrawContext& ctx) {
    if (!_visible || _color.a <= 0) return;
    Texture* t = _texture.Get(ctx.renderer, _sprite.path);
    if (!t) return;
    const RectF local = LocalRect(ctx.renderer);
    if (local.w <= 0 || local.h <= 0) return;
    const Affine2 toScreen = ctx.worldToScreen * LocalToWorld(GetTransform());
    // Raster pixels per image pixel: the drawn size on the target, never below the unscaled size, so that a sprite
    // tweened up from nothing is rasterized once at its full size rather than at every step of the way.
    const Vec2 n = t->NativeSize();
    const float scaleUp = std::max(1.0f, toScreen.ScaleX() / ctx.pixelsPerUnit);
    // Only widths count: 2 units at 127 pixels each, raster scale 2 and no enlargement, over 254
    // image pixels, give 2.
    const float wanted = local.w * ctx.pixelsPerUnit * ctx.renderer.RasterScale() * scaleUp / std::max(1.0f, n.x);
    ctx.renderer.EnsureRaster(*t, wanted);
    DrawMapped(ctx.renderer, t, {}, local, toScreen, _color, _flipX, _flipY);
}

} // namespace Aeon
