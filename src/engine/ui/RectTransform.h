#pragma once
#include "engine/core/Transform.h"
#include "engine/ui/UiFrame.h"

namespace Aeon {

// The transform of a screen element: a rectangle placed inside its parent's rectangle by anchors (fractions of the
// parent, min and max corners), a pivot (fraction of its own rectangle), an anchored position (the pivot's offset
// from the anchors' reference point) and a size delta (its size beyond the anchors' span). Units are canvas pixels:
// the reference canvas is 720 x 1280 and a screen canvas's root rectangle is the whole screen.
//
// The transform's local position is kept equal to the laid-out pivot position, so that Position() of an element on
// a screen canvas is its screen point, and a move of the transform (a tween) moves the anchored position with it.
class RectTransform : public Transform {
public:
    RectTransform() : Transform(ScreenElement{}) {}
    void Fields(FieldBinder& f) override;
    RectTransform* AsRectTransform() override { return this; }

    Vec2 AnchorMin() const { return _anchorMin; }
    void SetAnchorMin(Vec2 v) { Change(_anchorMin, v); }
    Vec2 AnchorMax() const { return _anchorMax; }
    void SetAnchorMax(Vec2 v) { Change(_anchorMax, v); }
    Vec2 Pivot() const { return _pivot; }
    void SetPivot(Vec2 v) { Change(_pivot, v); }
    Vec2 AnchoredPosition() const;
    void SetAnchoredPosition(Vec2 v);
    Vec2 SizeDelta() const { return _sizeDelta; }
    void SetSizeDelta(Vec2 v) { Change(_sizeDelta, v); }

    // Its rectangle in its own space (origin at the pivot), laid out in its canvas as it stands now.
    RectF Rect();
    // Its rectangle on the screen (screen pixels; the bounds when turned). On a world canvas this goes through the
    // world camera.
    RectF ScreenRect();
    // Where it is this frame, laid out from its canvas down.
    UiFrame Frame();
    // A screen point in its own space; false when it has no extent (scaled to nothing).
    bool ScreenPointToLocal(Vec2 screen, Vec2& local);

    // Lays out `child` (any transform) inside a parent laid out at `parent`.
    static UiFrame LayoutChild(Transform& child, const UiFrame& parent);
    // The same placement without the map to the screen, which a pass that draws nothing has no use for: places
    // `child` inside a parent rectangle and returns its own rectangle (none for a plain transform). `changed` tells
    // whether that rectangle differs from the one it had when it was last laid out.
    static RectF PlaceChild(Transform& child, const RectF& parent, bool& changed);
    // The rectangle what is inside it was last laid out in (none for a plain transform).
    static RectF LaidOutRect(Transform& transform) {
        const RectTransform* rt = transform.AsRectTransform();
        return rt ? rt->_laidOutRect : RectF{};
    }
    // Where any transform under a canvas is this frame (a plain transform there is a point: a rectangle of no size).
    static UiFrame FrameOf(Transform& transform);

private:
    // Takes a move of the local position made since the last layout into the anchored position.
    void Fold();
    // Places `child` inside `parent` and returns its rectangle, as both layouts do.
    RectF Place(const RectF& parent);
    void Change(Vec2& field, Vec2 value) {
        if (field.x == value.x && field.y == value.y) return;
        field = value;
        MarkLayoutDirty();
    }

    Vec2 _anchorMin{0.5f, 0.5f};
    Vec2 _anchorMax{0.5f, 0.5f};
    Vec2 _pivot{0.5f, 0.5f};
    Vec2 _anchoredPosition{0, 0};
    Vec2 _sizeDelta{100, 100};
    bool _laidOut = false;
    Vec2 _laidOutLocal{0, 0};
    // Its rectangle as the last layout pass placed it, which what is inside it was placed in. A placement of its own
    // (a drawn frame, a question where it is) that finds another rectangle marks it, so that the next pass places
    // what is inside it too.
    RectF _laidOutRect{};
};

} // namespace Aeon
