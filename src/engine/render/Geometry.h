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

// A 2D affine map: p' = (a x + c y + tx, b x + d y + ty). Places a local rectangle (a sprite, a screen element) on
// the screen with its position, rotation and scale.
struct Affine2 {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Vec2 ApplyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    // This map after `inner`: first inner, then this.
    Affine2 operator*(const Affine2& inner) const {
        return {a * inner.a + c * inner.b, b * inner.a + d * inner.b,        a * inner.c + c * inner.d,
                b * inner.c + d * inner.d, a * inner.tx + c * inner.ty + tx, b * inner.tx + d * inner.ty + ty};
    }
    float Determinant() const { return a * d - b * c; }
    // Length of the image of the local x axis: how many target units one local unit covers.
    float ScaleX() const { return std::sqrt(a * a + b * b); }
    bool Invert(Affine2& out) const {
        const float det = Determinant();
        if (det == 0 || !std::isfinite(det)) return false;
        const float inv = 1.0f / det;
        out.a = d * inv;
        out.b = -b * inv;
        out.c = -c * inv;
        out.d = a * inv;
        out.tx = -(out.a * tx + out.c * ty);
        out.ty = -(out.b * tx + out.d * ty);
        return true;
    }

    static Affine2 Translation(Vec2 t) { return {1, 0, 0, 1, t.x, t.y}; }
    static Affine2 Scale(float s) { return {s, 0, 0, s, 0, 0}; }
    // Scale, then rotate (degrees, counter-clockwise), then translate: a transform's local-to-parent map.
    static Affine2 TRS(Vec2 t, float degrees, Vec2 scale) {
        const float r = degrees * 3.14159265358979f / 180.0f;
        const float cs = degrees == 0 ? 1.0f : std::cos(r), sn = degrees == 0 ? 0.0f : std::sin(r);
        return {cs * scale.x, sn * scale.x, -sn * scale.y, cs * scale.y, t.x, t.y};
    }
};

// Axis-aligned bounds of a local rectangle after a map.
inline RectF MappedBounds(const Affine2& m, const RectF& r) {
    const Vec2 p[4] = {m.Apply({r.x, r.y}), m.Apply({r.XMax(), r.y}), m.Apply({r.x, r.YMax()}),
                       m.Apply({r.XMax(), r.YMax()})};
    Vec2 lo = p[0], hi = p[0];
    for (const Vec2& q : p) {
        lo = {std::fmin(lo.x, q.x), std::fmin(lo.y, q.y)};
        hi = {std::fmax(hi.x, q.x), std::fmax(hi.y, q.y)};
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
