#include "engine/render/SkeletonRenderer.h"

#include <algorithm>

#include "engine/core/FieldBinder.h"
#include "engine/core/Transform.h"
#include "engine/skeleton/SkeletonAnimation.h"

namespace Aeon {

struct PartPoseView {
    const Skeletal::PartPose& pose;
};

void SkeletonRenderer::Fields(FieldBinder& f) {
    SortingFields(f);
}

void SkeletonRenderer::Awake() {
    _animation = GetComponent<Skeletal::SkeletonAnimation>();
}

Skeletal::SkeletonAnimation* SkeletonRenderer::Animation() {
    if (!_animation) _animation = GetComponent<Skeletal::SkeletonAnimation>();
    return _animation;
}

Texture* SkeletonRenderer::TextureFor(Renderer& renderer, std::string_view sprite) {
    return _textures.Get(renderer, sprite);
}

RectF SkeletonRenderer::PartRect(const PartPoseView& part) {
    const Skeletal::PartPose& p = part.pose;
    return {-p.pivot.x * p.size.x, -p.pivot.y * p.size.y, p.size.x, p.size.y};
}

bool SkeletonRenderer::WorldBounds(Renderer& /*renderer*/, RectF& out) {
    Skeletal::SkeletonAnimation* animation = Animation();
    if (!animation) return false;
    // A figure is seen by the pose it last showed: measuring does not pose a skeleton that nobody draws (a
    // headless run poses none, and a drawn frame poses every skeleton it draws anyway).
    animation->Initialize();
    const Skeletal::Skeleton& skeleton = animation->LastPosed();
    // Kept for the pose's outline, not for every new pose: a figure fading out changes its pose every frame and its
    // outline not at all.
    const uint64_t version = skeleton.ShapeVersion();
    if (!_bounds.valid || _bounds.shapeVersion != version) {
        bool any = false;
        RectF local{};
        for (const Skeletal::PartPose& p : skeleton.Pose()) {
            if (p.color.a <= 0 || p.size.x <= 0 || p.size.y <= 0) continue;
            const RectF r = MappedBounds(Affine2::TRS(p.offset, p.rotation, p.scale), PartRect({p}));
            if (!any) {
                local = r;
                any = true;
                continue;
            }
            const float x0 = std::min(local.x, r.x), y0 = std::min(local.y, r.y);
            const float x1 = std::max(local.x + local.w, r.x + r.w), y1 = std::max(local.y + local.h, r.y + r.h);
            local = {x0, y0, x1 - x0, y1 - y0};
        }
        _bounds = {version, local, any, true};
    }
    if (!_bounds.any) return false;
    // Exact for a figure that is only moved, scaled or mirrored; a turned one is bounded by its turned box.
    out = MappedBounds(GetTransform().LocalToWorldMatrix(), _bounds.local);
    return true;
}

uint64_t SkeletonRenderer::BoundsVersion() {
    Skeletal::SkeletonAnimation* animation = Animation();
    if (!animation) return 0;
    animation->Initialize();
    return animation->LastPosed().ShapeVersion();
}

void SkeletonRenderer::Draw(DrawContext& ctx) {
    Skeletal::SkeletonAnimation* animation = Animation();
    if (!animation) return;
    const auto& pose = animation->Skeleton().Pose();
    _drawOrder.clear();
    for (size_t i = 0; i < pose.size(); ++i)
        _drawOrder.push_back(i);
    // A skeleton has a handful of parts, nearly always already in order: an insertion sort keeps equal orders in
    // part order and, unlike the library's stable sort, needs no scratch memory.
    for (size_t i = 1; i < _drawOrder.size(); ++i) {
        const size_t moving = _drawOrder[i];
        size_t j = i;
        for (; j > 0 && pose[_drawOrder[j - 1]].order > pose[moving].order; --j)
            _drawOrder[j] = _drawOrder[j - 1];
        _drawOrder[j] = moving;
    }
    const Affine2 toScreen = ctx.worldToScreen * LocalToWorld(GetTransform());
    for (size_t i : _drawOrder) {
        const Skeletal::PartPose& p = pose[i];
        if (p.color.a <= 0 || p.sprite.empty()) continue;
        Texture* t = TextureFor(ctx.renderer, p.sprite);
        if (!t) continue;
        const RectF local = PartRect({p});
        if (local.w <= 0 || local.h <= 0) continue;
        const Affine2 partToScreen = toScreen * Affine2::TRS(p.offset, p.rotation, p.scale);
        const Vec2 n = t->NativeSize();
        const float wanted = local.w * ctx.pixelsPerUnit * ctx.renderer.RasterScale() *
                             std::max(1.0f, std::fabs(p.scale.x)) / std::max(1.0f, n.x);
        ctx.renderer.EnsureRaster(*t, wanted);
        DrawMapped(ctx.renderer, t, {}, local, partToScreen, p.color);
    }
}

} // namespace Aeon
