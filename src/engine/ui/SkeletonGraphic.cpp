/*
 * Draws each visible part of the current pose as a textured rectangle, mapped from pose units
 * through the element's frame to the screen. DrawGraphic first settles one scale and origin for
 * the whole skeleton, then sorts the part indexes by draw order, then draws. Textures come from a
 * cache by sprite name, and a part without one is skipped while the rest still show.
 */
#include "engine/ui/SkeletonGraphic.h"

#include <algorithm>
#include <cmath>

#include "engine/render/DrawContext.h"
#include "engine/skeleton/SkeletonAnimation.h"

namespace Aeon {

void SkeletonGraphic::Fields(FieldBinder& f) {
    GraphicFields(f);
    f("_fit", _fit);
    f("_scale", _scale);
}

Skeletal::SkeletonAnimation* SkeletonGraphic::Animation() {
    // A failed lookup is repeated on the next call; a found component is kept.
    if (!_animation) _animation = GetComponent<Skeletal::SkeletonAnimation>();
    return _animation;
}

Texture* SkeletonGraphic::TextureFor(Renderer& renderer, std::string_view sprite) {
    return _textures.Get(renderer, sprite);
}

void SkeletonGraphic::DrawGraphic(Renderer& renderer, const UiFrame& frame, float groupAlpha) {
    Skeletal::SkeletonAnimation* animation = Animation();
    if (!animation) return;
    const Color tint = DrawColor(groupAlpha);
    if (tint.a <= 0) return;
    const RectF& rect = frame.rect;
    if (rect.w <= 0 || rect.h <= 0) return;
    const Skeletal::SkeletonData& data = animation->Skeleton().Data();
    const float ppu = data.PixelsPerUnit() > 0 ? data.PixelsPerUnit() : 1.0f;
    const Vec2 bmin = data.BoundsMin(), bmax = data.BoundsMax();

    // Canvas pixels per world unit of the pose, and where the skeleton's origin goes.
    float unit = _scale * ppu;
    Vec2 origin{rect.x + rect.w * 0.5f, rect.y};
    const float bw = (bmax.x - bmin.x) * ppu, bh = (bmax.y - bmin.y) * ppu;
    if (_fit && bw > 0 && bh > 0) {
        // The smaller ratio keeps the whole box inside: a 200 x 400 box in a 300 x 300 rectangle
        // gets min(1.5, 0.75) = 0.75.
        const float k = std::min(rect.w / bw, rect.h / bh);
        unit = k * ppu;
        // The box need not be centred on the skeleton's origin, so its middle and bottom are
        // subtracted, already scaled, to land on the rectangle's middle and bottom edge.
        origin = {rect.x + rect.w * 0.5f - (bmin.x + bmax.x) * 0.5f * unit, rect.y - bmin.y * unit};
    }

    const auto& pose = animation->Skeleton().Pose();
    _drawOrder.clear();
    for (size_t i = 0; i < pose.size(); ++i)
        _drawOrder.push_back(i);
    // Insertion sort on indexes, leaving the pose untouched. The strict comparison keeps parts of
    // equal order in pose order: orders 2, 1, 1 draw as parts 1, 2, 0.
    for (size_t i = 1; i < _drawOrder.size(); ++i) {
        const size_t moving = _drawOrder[i];
        size_t j = i;
        for (; j > 0 && pose[_drawOrder[j - 1]].order > pose[moving].order; --j)
            _drawOrder[j] = _drawOrder[j - 1];
        _drawOrder[j] = moving;
    }
    // Applied right to left: pose units are scaled to canvas pixels, moved to the origin, then
    // taken to the screen.
    const Affine2 toScreen = frame.toScreen * Affine2::Translation(origin) * Affine2::Scale(unit);
    const float pixelScale = frame.rootScale * renderer.RasterScale();
    for (size_t i : _drawOrder) {
        const Skeletal::PartPose& p = pose[i];
        if (p.color.a <= 0 || p.sprite.empty()) continue;
        Texture* t = TextureFor(renderer, p.sprite);
        if (!t) continue;
        const RectF local{-p.pivot.x * p.size.x, -p.pivot.y * p.size.y, p.size.x, p.size.y};
        if (local.w <= 0 || local.h <= 0) continue;
        const Vec2 n = t->NativeSize();
        // Target pixels wanted per native pixel of width: 2 units at 75 per unit and pixel scale 2
        // is 300, or 3 for a picture 100 wide. A mirrored part has a negative scale, hence fabs; a
        // part scaled below 1 still asks for its full size.
        const float wanted = local.w * unit * pixelScale * std::max(1.0f, std::fabs(p.scale.x)) / std::max(1.0f, n.x);
        renderer.EnsureRaster(*t, wanted);
        const Color c{p.color.r * tint.r, p.color.g * tint.g, p.color.b * tint.b, p.color.a * tint.a};
        DrawMapped(renderer, t, {}, local, toScreen * Affine2::TRS(p.offset, p.rotation, p.scale), c);
    }
}

} // namespace Aeon
