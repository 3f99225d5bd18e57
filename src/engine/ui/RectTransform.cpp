/*
 * Resolves anchors, pivot and size delta into a rectangle and a local position, working from
 * parent to child. Place does the arithmetic for both layouts: LayoutChild adds the map to the
 * screen, PlaceChild records the rectangle that later placements are compared with. FrameOf climbs
 * to the root canvas and lays out each ancestor on the way back, so even a question about position
 * can write local positions.
 */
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
    // Fresh field values have no laid-out position to compare with yet; with the flag still set,
    // Fold would add an unrelated difference to the anchored position just read.
    _laidOut = false;
}

Vec2 RectTransform::AnchoredPosition() const {
    if (!_laidOut) return _anchoredPosition;
    const Vec3 l = LocalPosition();
    // Counts a pending move without storing it: anchored x 10, laid out at 370 and now at 375,
    // gives 15.
    return _anchoredPosition + (Vec2{l.x, l.y} - _laidOutLocal);
}

void RectTransform::Fold() {
    if (!_laidOut) return;
    const Vec3 l = LocalPosition();
    _anchoredPosition = _anchoredPosition + (Vec2{l.x, l.y} - _laidOutLocal);
    // The baseline follows, so a second Fold adds nothing.
    _laidOutLocal = {l.x, l.y};
}

void RectTransform::SetAnchoredPosition(Vec2 v) {
    Fold();
    if (_laidOut) {
        // Move the transform at once, so that Position() answers right before the next layout.
        const Vec3 l = LocalPosition();
        // Relies on the Fold above: going from anchored x 10 to 30 shifts the local x from 370 to
        // 390. The baseline is set to the same point, or the next Fold would count the shift
        // twice.
        const Vec2 moved = Vec2{l.x, l.y} + (v - _anchoredPosition);
        SetLocalPosition({moved.x, moved.y, l.z});
        _laidOutLocal = moved;
    }
    _anchoredPosition = v;
}

RectF RectTransform::Place(const RectF& p) {
    // With a parent from x -360, 720 wide, anchors 0 and 1, pivot 0.5 and size delta -40, the span
    // is 720, the width 680, the reference point 0 and the returned x -340.
    const Vec2 amin{p.x + p.w * _anchorMin.x, p.y + p.h * _anchorMin.y};
    const Vec2 amax{p.x + p.w * _anchorMax.x, p.y + p.h * _anchorMax.y};
    const Vec2 span = amax - amin;
    const Vec2 size = span + _sizeDelta;
    const Vec2 reference{amin.x + span.x * _pivot.x, amin.y + span.y * _pivot.y};
    Fold();
    const Vec2 local = reference + _anchoredPosition;
    const Vec3 old = LocalPosition();
    if (old.x != local.x || old.y != local.y) SetLocalPosition({local.x, local.y, old.z});
    _laidOutLocal = local;
    _laidOut = true;
    return {-_pivot.x * size.x, -_pivot.y * size.y, size.x, size.y};
}

UiFrame RectTransform::LayoutChild(Transform& child, const UiFrame& parent) {
    UiFrame out;
    out.rootScale = parent.rootScale;
    if (RectTransform* rt = child.AsRectTransform()) {
        out.rect = rt->Place(parent.rect);
        const RectF& was = rt->_laidOutRect;
        if (out.rect.x != was.x || out.rect.y != was.y || out.rect.w != was.w || out.rect.h != was.h)
            rt->MarkLayoutDirty();
    }
    // Read after Place, which may just have changed the local position.
    const Vec3 l = child.LocalPosition(), s = child.LocalScale();
    out.toScreen = parent.toScreen * Affine2::TRS({l.x, l.y}, child.LocalRotationZ(), {s.x, s.y});
    return out;
}

RectF RectTransform::PlaceChild(Transform& child, const RectF& parent, bool& changed) {
    RectTransform* rt = child.AsRectTransform();
    if (!rt) {
        changed = false;
        return {};
    }
    const RectF r = rt->Place(parent);
    const RectF& was = rt->_laidOutRect;
    changed = r.x != was.x || r.y != was.y || r.w != was.w || r.h != was.h;
    rt->_laidOutRect = r;
    return r;
}

UiFrame RectTransform::FrameOf(Transform& t) {
    SceneObject& o = t.GameObject();
    // A canvas that is not a root falls through and is laid out like any other child.
    if (auto* canvas = o.GetComponent<Canvas>(); canvas && canvas->IsRootCanvas()) return canvas->RootFrame(nullptr);
    if (Transform* parent = t.Parent()) return LayoutChild(t, FrameOf(*parent));
    // Not under any canvas: its own rectangle around its position.
    UiFrame f;
    const Vec3 l = t.LocalPosition(), s = t.LocalScale();
    f.toScreen = Affine2::TRS({l.x, l.y}, t.LocalRotationZ(), {s.x, s.y});
    // With no parent rectangle the anchors span nothing, so the size delta alone is the size.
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
