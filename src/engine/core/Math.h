#pragma once
#include <algorithm>
#include <cmath>

namespace Aeon {

struct Vec2 {
    float x = 0, y = 0;
    Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    Vec2 operator*(float s) const { return {x * s, y * s}; }
    bool operator==(const Vec2&) const = default;
    float Length() const { return std::sqrt(x * x + y * y); }
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    Vec3& operator+=(Vec3 o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    bool operator==(const Vec3&) const = default;
    float Length() const { return std::sqrt(x * x + y * y + z * z); }
    static float Distance(Vec3 a, Vec3 b) { return (a - b).Length(); }
    // Moves from `from` towards `to` by at most `maxStep`, never overshooting.
    static Vec3 MoveTowards(Vec3 from, Vec3 to, float maxStep) {
        const Vec3 d = to - from;
        const float len = d.Length();
        if (len <= maxStep || len == 0.0f) return to;
        return from + d * (maxStep / len);
    }
};

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    bool operator==(const Color&) const = default;
    static Color White() { return {1, 1, 1, 1}; }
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

inline float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}
inline float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

} // namespace Aeon
