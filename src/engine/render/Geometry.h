#pragma once
#include <cmath>

#include "engine/core/Math.h"

namespace Aeon {

// An axis-aligned rectangle: its lower-left corner and its size (y grows upwards, as in the world and the canvas).
struct RectF {
    float x = 0, y = 0, w = 0, h = 0;

    float XMax() const { return x + w; }
    float YMax() const { return y + h; }
    Vec2 Min() const { return {x, y}; }
    Vec2 Max() const { return {x + w, y + h}; }
    Vec2 Size() const { return {w, h}; }
    Vec2 Center() const { return {x + w * 0.5f, y + h * 0.5f}; }
    bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
    bool Overlaps(const RectF& o) const { return x < o.x + o.w && o.x < x + w && y < o.y + o.h && o.y < y + h; }
    bool operator==(const RectF&) const = default;

    static RectF FromMinMax(Vec2 min, Vec2 max) { return {min.x, min.y, max.x - min.x, max.y - min.y}; }
};

// Affine2, the 2D affine map, lives beside the vectors: transforms cache theirs.

// Axis-aligned bounds of a local rectangle after a map.
inline RectF MappedBounds(const Affine2& m, const RectF& r) {
    const Vec2 p[4] = {m.Apply({r.x, r.y}), m.Apply({r.XMax(), r.y}), m.Apply({r.x, r.YMax()}),
                       m.Apply({r.XMax(), r.YMax()})};
    Vec2 lo = p[0], hi = p[0];
    // Plain comparisons, which the compiler keeps inline (the library's fmin and fmax are calls for NaN's sake).
    for (const Vec2& q : p) {
        lo = {q.x < lo.x ? q.x : lo.x, q.y < lo.y ? q.y : lo.y};
        hi = {q.x > hi.x ? q.x : hi.x, q.y > hi.y ? q.y : hi.y};
    }
    return RectF::FromMinMax(lo, hi);
}

inline Color Tinted(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}
inline Color WithAlpha(Color c, float alpha) {
    return {c.r, c.g, c.b, c.a * alpha};
}

} // namespace Aeon
