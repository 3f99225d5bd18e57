/*
 * Turns a list of control points into a path that can be asked for a point or a direction at t.
 * The first question after the points change makes EnsureBuilt choose between cubics and straight
 * lines and fill a table of cumulative lengths. Locate uses that table to turn t into a segment
 * and its own parameter u, which SegmentPoint and SegmentDerivative evaluate in local space;
 * PointAt and DirectionAt then go through the object's transform.
 */
#include "engine/fx/BezierPath.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace Aeon::Fx {
namespace {

constexpr int SamplesPerSegment = 32;

} // namespace

void BezierPath::Fields(FieldBinder& f) {
    f("_points", _points);
    f("_constantSpeed", _constantSpeed);
}

void BezierPath::Awake() {
    EnsureBuilt();
}

void BezierPath::SetPoints(std::vector<Vec3> points) {
    _points = std::move(points);
    _built = false;
}

void BezierPath::SetConstantSpeed(bool constantSpeed) {
    // The length table does not depend on this flag, so nothing has to be measured again.
    _constantSpeed = constantSpeed;
}

int BezierPath::SegmentCount() const {
    EnsureBuilt();
    if (_points.size() < 2) return 0;
    const int n = static_cast<int>(_points.size());
    // Neighbouring cubics share an end point: 7 points make (7 - 1) / 3 = 2 cubics, while a
    // polyline of 5 points has 4 segments.
    return _polyline ? n - 1 : (n - 1) / 3;
}

void BezierPath::EnsureBuilt() const {
    if (_built) return;
    // Set before the work, because SegmentCount below calls EnsureBuilt again and would otherwise
    // recurse without end. For the same reason _polyline has to be decided before that call.
    _built = true;
    const size_t n = _points.size();
    _polyline = n >= 2 && (n - 1) % 3 != 0;
    if (_polyline && GameObjectPtr()) {
        Log::Error("BezierPath on " + GameObject().Path() + ": " + std::to_string(n) +
                   " points do not make cubic segments (3n + 1); following them as straight lines");
    }
    _arc.clear();
    _length = 0;
    const int segments = SegmentCount();
    if (segments == 0) return;
    _arc.reserve(static_cast<size_t>(segments * SamplesPerSegment + 1));
    // Entry s * 32 + i holds the length up to sample i of segment s, so the leading 0 makes an
    // index divided by 32 a position in segments.
    _arc.push_back(0);
    Vec3 previous = SegmentPoint(0, 0);
    for (int s = 0; s < segments; ++s) {
        for (int i = 1; i <= SamplesPerSegment; ++i) {
            const Vec3 p = SegmentPoint(s, static_cast<float>(i) / SamplesPerSegment);
            _length += Vec3::Distance(previous, p);
            _arc.push_back(_length);
            previous = p;
        }
    }
}

Vec3 BezierPath::SegmentPoint(int segment, float u) const {
    if (_polyline) {
        const Vec3 a = _points[static_cast<size_t>(segment)], b = _points[static_cast<size_t>(segment) + 1];
        return a + (b - a) * u;
    }
    const size_t i = static_cast<size_t>(segment) * 3;
    const Vec3 p0 = _points[i], p1 = _points[i + 1], p2 = _points[i + 2], p3 = _points[i + 3];
    const float v = 1 - u;
    return p0 * (v * v * v) + p1 * (3 * v * v * u) + p2 * (3 * v * u * u) + p3 * (u * u * u);
}

Vec3 BezierPath::SegmentDerivative(int segment, float u) const {
    if (_polyline) return _points[static_cast<size_t>(segment) + 1] - _points[static_cast<size_t>(segment)];
    const size_t i = static_cast<size_t>(segment) * 3;
    const Vec3 p0 = _points[i], p1 = _points[i + 1], p2 = _points[i + 2], p3 = _points[i + 3];
    const float v = 1 - u;
    return (p1 - p0) * (3 * v * v) + (p2 - p1) * (6 * v * u) + (p3 - p2) * (3 * u * u);
}

// Needs at least one segment, which the callers check first. Example at constant speed: a polyline
// with sides 1 and 3 has length 4, so t = 0.5 looks for length 2. That lies a third of the way
// along the second side, giving along = 1.333, segment 1 and u = 0.333. With the even split, along
// would be 1, the corner itself.
void BezierPath::Locate(float t, int& segment, float& u) const {
    const int segments = SegmentCount();
    t = Clamp01(t);
    float along = t * static_cast<float>(segments); // segments and their parameter, evenly split
    if (_constantSpeed && _length > 0) {
        // The sample whose cumulative length brackets t's share of the length, then linear within it.
        const float target = t * _length;
        auto it = std::lower_bound(_arc.begin(), _arc.end(), target);
        // At t = 0 the search returns index 0; raising it to 1 keeps hi - 1 inside the table.
        const size_t hi = std::clamp<size_t>(static_cast<size_t>(it - _arc.begin()), 1, _arc.size() - 1);
        const float a = _arc[hi - 1], b = _arc[hi];
        // Coinciding points give equal neighbours, where the division would be by zero.
        const float within = b > a ? (target - a) / (b - a) : 0.0f;
        along = (static_cast<float>(hi - 1) + within) / SamplesPerSegment;
    }
    // At t = 1 along equals the segment count; the last segment is kept and u becomes 1.
    segment = std::min(static_cast<int>(along), segments - 1);
    u = std::clamp(along - static_cast<float>(segment), 0.0f, 1.0f);
}

Vec3 BezierPath::LocalPointAt(float t) const {
    if (_points.empty()) return {};
    if (SegmentCount() == 0) return _points.front();
    int segment;
    float u;
    Locate(t, segment, u);
    // The ends are exact, whatever the sampling.
    if (t <= 0) return _points.front();
    if (t >= 1) return _points.back();
    return SegmentPoint(segment, u);
}

Vec3 BezierPath::PointAt(float t) const {
    if (_points.empty()) return GetTransform().Position();
    return GetTransform().TransformPoint(LocalPointAt(t));
}

Vec3 BezierPath::DirectionAt(float t) const {
    if (SegmentCount() == 0) return {};
    int segment;
    float u;
    Locate(t, segment, u);
    const Transform& tr = GetTransform();
    const Vec3 local = SegmentPoint(segment, u);
    // Subtracting two transformed points cancels the object's position but keeps its rotation,
    // scale and mirroring. The step is a thousandth of the derivative, so only the direction of
    // the result is meant to be used.
    return tr.TransformPoint(local + SegmentDerivative(segment, u) * 0.001f) - tr.TransformPoint(local);
}

} // namespace Aeon::Fx
