#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldBinder.h"
#include "engine/core/Math.h"

namespace Aeon::Fx {

// A curved path made of cubic Bezier segments, for flights across the screen. The control points are in the
// path object's local space, so moving, scaling or mirroring the object (a negated horizontal scale) carries the
// path with it; points asked for come back in world space.
//
// `_points` holds 3n + 1 points: start, two handles, end, two handles, end, ... Any other count of two or more
// points is taken as a polyline through them (with an error in the log, since it is a mistake in the data). With
// `_constantSpeed` (the default) t runs along the path's length, so a flight of fixed duration moves at an even
// pace; otherwise t is split evenly between the segments.
//
// Fields: "_points" ([[x, y, z], ...]), "_constantSpeed".
class BezierPath : public Component {
public:
    void Fields(FieldBinder& f) override;
    void Awake() override;

    void SetPoints(std::vector<Vec3> points);
    const std::vector<Vec3>& Points() const { return _points; }
    void SetConstantSpeed(bool constantSpeed);

    // The world point at t, 0 at the start and 1 at the end; t is clamped to 0..1. Without points, the object's
    // position.
    Vec3 PointAt(float t) const;
    // The same in the object's local space.
    Vec3 LocalPointAt(float t) const;
    // The direction of travel at t in world space (not normalised; zero on a degenerate path).
    Vec3 DirectionAt(float t) const;
    // Length of the path in local units.
    float Length() const {
        EnsureBuilt();
        return _length;
    }
    int SegmentCount() const;

private:
    // Measures the path when its points changed since it was last measured.
    void EnsureBuilt() const;
    // Local point and derivative on segment `segment` at its own parameter u.
    Vec3 SegmentPoint(int segment, float u) const;
    Vec3 SegmentDerivative(int segment, float u) const;
    // The segment and its parameter for a path parameter t (after arc-length mapping).
    void Locate(float t, int& segment, float& u) const;

    std::vector<Vec3> _points;
    bool _constantSpeed = true;

    mutable bool _built = false;
    mutable bool _polyline = false;
    mutable float _length = 0;
    mutable std::vector<float> _arc; // cumulative length at each sample, for the constant-speed mapping
};

} // namespace Aeon::Fx
