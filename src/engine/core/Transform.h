#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Aeon {

class RectTransform;

// Position, scale and rotation (about z, in degrees) relative to the parent object.
class Transform : public Component {
public:
    bool WantsFrameCalls() const override { return false; }
    // The transform as a screen element, or null: the layout asks this of every element it places, so it is a
    // plain virtual call rather than a cast.
    virtual RectTransform* AsRectTransform() { return nullptr; }

    Vec3 LocalPosition() const { return _localPosition; }
    void SetLocalPosition(Vec3 p) {
        _localPosition = p;
        MarkWorldDirty();
        if (_isRect) MarkLayoutDirty();
    }
    Vec3 LocalScale() const { return _localScale; }
    void SetLocalScale(Vec3 s) {
        _localScale = s;
        MarkWorldDirty();
    }
    float LocalRotationZ() const { return _localRotationZ; }
    void SetLocalRotationZ(float degrees) {
        _localRotationZ = degrees;
        MarkWorldDirty();
    }

    // The local-to-world map in x and y (scale, then rotation, then position, up the parents). Kept until this
    // transform or one above it changes, so that drawing and visibility do not walk the parents for what stood
    // still.
    const Affine2& LocalToWorldMatrix() const;

    Vec3 Position() const;
    void SetPosition(Vec3 world);
    Vec3 LossyScale() const;
    float RotationZ() const;

    // Maps a point from this transform's local space to world space, and back.
    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;

    Transform* Parent() const;

    // The screen layout lays out again only what changed: a screen element whose own placement changed is marked,
    // and so is every transform above it, so the layout walks down only where there is something to place. An
    // object switched on is marked too: what changed while it was off was not laid out.
    void MarkLayoutDirty();
    bool LayoutDirty() const { return _layoutDirty; }
    bool LayoutBelowDirty() const { return _layoutBelowDirty; }
    // Said by the layout once it has placed this transform and what is below it; `belowDirty` keeps the mark for
    // what below it it had to leave (switched off).
    void SetLaidOut(bool belowDirty) {
        _layoutDirty = false;
        _layoutBelowDirty = belowDirty;
    }

    Transform() = default;

protected:
    struct ScreenElement {};
    explicit Transform(ScreenElement) : _isRect(true) {}

private:
    friend class SceneObject;
    // Whoever changes a place marks it and everything below it; a mark already there means the subtree is marked
    // (a map is only brought up to date after its parent's), so moving the same object again costs nothing.
    void MarkWorldDirty();

    mutable Affine2 _localToWorld;
    mutable bool _worldDirty = true;
    Vec3 _localPosition{};
    Vec3 _localScale{1, 1, 1};
    float _localRotationZ = 0;
    bool _isRect = false;
    bool _layoutDirty = true;
    bool _layoutBelowDirty = true;
};

} // namespace Aeon
