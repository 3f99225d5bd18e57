#include "engine/ui/RectTransform.h"

#include "engine/core/FieldBinder.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"

namespace Aeon {

void RectTransform::Fields(FieldBinder& f) {
    f("_anchorMin", _anchorMin);
    f("_anchorMax", _anchorMax);
    f("_pivot", _pivot);
    f("_anchoredPosition", _anchoredPosition);
    f("_sizeDelta", _sizeDelta);
    _laidOut = false;
}

Vec2 RectTransform::AnchoredPosition() const {
    if (!_laidOut) return _anchoredPosition;
    const Vec3 l = LocalPosition();
    return _anchoredPosition + (Vec2{l.x, l.y} - _laidOutLocal);
}

void RectTransform::Fold() {
    if (!_laidOut) return;
    const Vec3 l = LocalPosition();
    _anchoredPosition = _anchoredPosition + (Vec2{l.x, l.y} - _laidOutLocal);
    _laidOutLocal = {l.x, l.y};
}

void RectTransform::SetAnchoredPosition(Vec2 v) {
    Fold();
    if (_laidOut) {
        // Move the transform at once, so that Position() answers right before the next layout.
        const Vec3 l = LocalPosition();
        const Vec2 moved = Vec2{l.x, l.y} + (v - _anchoredPosition);
        SetLocalPosition({moved.x, moved.y, l.z});
        _laidOutLocal = moved;
    }
    _anchoredPosition = v;
}

UiFrame RectTransform::LayoutChild(Transform& child, const UiFrame& parent) {
    UiFrame out;
    out.rootScale = parent.rootScale;
    if (RectTransform* rt = child.AsRectTransform()) {
        const RectF& p = parent.rect;
        const Vec2 amin{p.x + p.w * rt->_anchorMin.x, p.y + p.h * rt->_anchorMin.y};
        const Vec2 amax{p.x + p.w * rt->_anchorMax.x, p.y + p.h * rt->_anchorMax.y};
        const Vec2 span = amax - amin;
        const Vec2 size = span + rt->_sizeDelta;
        const Vec2 reference{amin.x + span.x * rt->_pivot.x, amin.y + span.y * rt->_pivot.y};
        rt->Fold();
        const Vec2 local = reference + rt->_anchoredPosition;
        const Vec3 old = rt->LocalPosition();
        if (old.x != local.x || old.y != local.y) rt->SetLocalPosition({local.x, local.y, old.z});
        rt->_laidOutLocal = local;
        rt->_laidOut = true;
        out.rect = {-rt->_pivot.x * size.x, -rt->_pivot.y * size.y, size.x, size.y};
    }
    const Vec3 l = child.LocalPosition(), s = child.LocalScale();
    out.toScreen = parent.toScreen * Affine2::TRS({l.x, l.y}, child.LocalRotationZ(), {s.x, s.y});
    return out;
}

UiFrame RectTransform::FrameOf(Transform& t) {
    SceneObject& o = t.GameObject();
    if (auto* canvas = o.GetComponent<Canvas>(); canvas && canvas->IsRootCanvas()) return canvas->RootFrame(nullptr);
    if (Transform* parent = t.Parent()) return LayoutChild(t, FrameOf(*parent));
    // Not under any canvas: its own rectangle around its position.
    UiFrame f;
    const Vec3 l = t.LocalPosition(), s = t.LocalScale();
    f.toScreen = Affine2::TRS({l.x, l.y}, t.LocalRotationZ(), {s.x, s.y});
    if (auto* rt = dynamic_cast<RectTransform*>(&t))
        f.rect = {-rt->_pivot.x * rt->_sizeDelta.x, -rt->_pivot.y * rt->_sizeDelta.y, rt->_sizeDelta.x,
                  rt->_sizeDelta.y};
    return f;
}

UiFrame RectTransform::Frame() {
    return FrameOf(*this);
}

RectF RectTransform::Rect() {
    return Frame().rect;
}

RectF RectTransform::ScreenRect() {
    const UiFrame f = Frame();
    return MappedBounds(f.toScreen, f.rect);
}

bool RectTransform::ScreenPointToLocal(Vec2 screen, Vec2& local) {
    Affine2 inv;
    if (!Frame().toScreen.Invert(inv)) return false;
    local = inv.Apply(screen);
    return true;
}

} // namespace Aeon
