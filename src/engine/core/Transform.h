#pragma once
#include <cstdint>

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
    // Setting the value already there changes nothing, so the map's version stands (a camera held in place every
    // frame does not make every verdict of what it sees be made again).
    void SetLocalPosition(Vec3 p) {
        if (!(p == _localPosition)) {
            _localPosition = p;
            Changed();
        }
        if (_isRect) MarkLayoutDirty();
    }
    Vec3 LocalScale() const { return _localScale; }
    void SetLocalScale(Vec3 s) {
        if (s == _localScale) return;
        _localScale = s;
        Changed();
    }
    float LocalRotationZ() const { return _localRotationZ; }
    void SetLocalRotationZ(float degrees) {
        if (degrees == _localRotationZ) return;
        _localRotationZ = degrees;
        Changed();
    }

    // The local-to-world map in x and y (scale, then rotation, then position, up the parents). Kept until this
    // transform or one above it changes, so that drawing and visibility do not walk the parents for what stood
    // still.
    const Affine2& LocalToWorldMatrix() const {
        Validate();
        return _localToWorld;
    }
    // Changes whenever the local-to-world map may have changed (this transform or one above it was changed, or the
    // object moved to another parent), and only then: who derives something from the world place (bounds, what
    // the camera sees) keeps it while this stays.
    uint64_t WorldVersion() const {
        Validate();
        return _worldVersion;
    }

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
    // A change stamps the transform with the next tick of a clock that every change of any transform advances;
    // nothing below it is touched, so a moving figure costs the same whatever hangs from it. A kept map is checked
    // on reading instead: it stands while no transform anywhere changed since it was last checked, else while its
    // own stamp and its parent's map version are those it was made from. A pass that reads many maps between
    // changes (visibility, drawing) checks each ancestor once: the next reader stops at the first one checked.
    void Changed() { _localVersion = ++s_changes; }
    void Validate() const {
        if (_checkedAt != s_changes) Revalidate();
    }
    void Revalidate() const;

    static inline uint64_t s_changes = 1;     // the clock of changes
    static inline uint64_t s_worldStamps = 0; // the last map version handed out

    mutable Affine2 _localToWorld;
    uint64_t _localVersion = ++s_changes;
    mutable uint64_t _localSeen = 0;    // the stamp the kept map was made from
    mutable uint64_t _parentSeen = 0;   // the parent's map version it was made from; 0 for a root
    mutable uint64_t _worldVersion = 0; // this map's version, unique among all transforms
    mutable uint64_t _checkedAt = 0;    // the clock when the kept map was last checked
    Vec3 _localPosition{};
    Vec3 _localScale{1, 1, 1};
    float _localRotationZ = 0;
    bool _isRect = false;
    bool _layoutDirty = true;
    bool _layoutBelowDirty = true;
};

} // namespace Aeon
