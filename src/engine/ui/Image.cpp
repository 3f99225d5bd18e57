/*
 * Draws a picture into its rectangle whole, as nine slices, or partly filled along one direction
 * or around the centre. DrawGraphic fetches the texture, fits and rasterizes it, then picks the
 * path; LinearFill and RadialFill work out geometry from their arguments alone. Local rectangles
 * have y upwards while picture rows run downwards, so the paths that cut the picture up flip
 * between the two.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/DrawContext.h"
#include "engine/render/Screen.h"

namespace Aeon {

// Values are put in range after binding, which writes the fields directly; the texture is dropped
// because the path may have changed.
void Image::Fields(FieldBinder& f) {
    f("_sprite", _sprite);
    GraphicFields(f);
    f("_type", _type);
    f("_border", _border);
    f("_fillMethod", _fillMethod);
    f("_fillOrigin", _fillOrigin);
    f("_fillAmount", _fillAmount);
    f("_fillClockwise", _fillClockwise);
    f("_preserveAspect", _preserveAspect);
    SetFillAmount(_fillAmount);
    if (_type != Type::Simple && _type != Type::Sliced && _type != Type::Filled) {
        Log::Warning(f.Context() + ": unknown image type " + std::to_string(static_cast<int>(_type)) +
                     "; drawn as simple (0), sliced (1) or filled (3) are known");
        _type = Type::Simple;
    }
    if (_fillMethod != FillMethod::Horizontal && _fillMethod != FillMethod::Vertical &&
        _fillMethod != FillMethod::Radial360) {
        Log::Warning(f.Context() + ": unknown fill method " + std::to_string(static_cast<int>(_fillMethod)) +
                     "; filled horizontally (horizontal 0, vertical 1 and radial 360 4 are known)");
        _fillMethod = FillMethod::Horizontal;
    }
    _texture.Reset();
}

void Image::SetSprite(const AssetPath& sprite) {
    if (sprite == _sprite) return;
    _sprite = sprite;
    _texture.Reset();
}

void Image::SetFillAmount(float amount) {
    // NaN and both infinities become 0, an empty fill, so they never reach the geometry.
    _fillAmount = std::isfinite(amount) ? Clamp01(amount) : 0.0f;
}

// Cuts the rectangle and the picture by the same share, so the visible part is not stretched. For
// a rectangle 200 wide at x 0 and amount 0.25, origin 0 shows x 0 to 50 with uv.x 0; origin 1
// shows 150 to 200 with uv.x 0.75.
void Image::LinearFill(RectF local, FillMethod method, int origin, float amount, RectF& shown, RectF& uv) {
    amount = Clamp01(amount);
    shown = local;
    uv = {0, 0, 1, 1};
    if (method == FillMethod::Vertical) {
        shown.h = local.h * amount;
        uv.h = amount;
        if (origin == 1) {
            shown.y = local.YMax() - shown.h; // from the top: the picture's top rows
        } else {
            uv.y = 1 - amount; // from the bottom: the picture's bottom rows
        }
    } else {
        shown.w = local.w * amount;
        uv.w = amount;
        if (origin == 1) {
            shown.x = local.XMax() - shown.w;
            uv.x = 1 - amount;
        }
    }
}

// Writes a fan outline: the centre, the starting edge point, the corners passed, and the end
// point. That is at most 7 points, which `points` must have room for; an empty fill or rectangle
// returns 0.
int Image::RadialFill(RectF local, int origin, float amount, bool clockwise, Vec2* points) {
    amount = Clamp01(amount);
    if (amount <= 0 || local.w <= 0 || local.h <= 0) return 0;
    constexpr float Pi = 3.14159265358979f;
    const Vec2 c = local.Center();
    const float hw = local.w * 0.5f, hh = local.h * 0.5f;
    // The ray from the centre at angle a (counter-clockwise from +x) meets the rectangle's edge here.
    auto edge = [&](float a) {
        // The ray leaves the rectangle at the nearer of its two side crossings. A nearly
        // axis-parallel ray gets a huge distance for the side it never meets, which avoids
        // dividing by zero.
        const float dx = std::cos(a), dy = std::sin(a);
        const float tx = std::fabs(dx) > 1e-6f ? hw / std::fabs(dx) : 1e30f;
        const float ty = std::fabs(dy) > 1e-6f ? hh / std::fabs(dy) : 1e30f;
        const float t = std::min(tx, ty);
        return Vec2{c.x + dx * t, c.y + dy * t};
    };
    static const float originAngle[4] = {-Pi / 2, 0, Pi / 2, Pi}; // bottom, right, top, left
    const float start = originAngle[std::clamp(origin, 0, 3)];
    const float sweep = amount * 2 * Pi;
    const float dir = clockwise ? -1.0f : 1.0f;
    int n = 0;
    points[n++] = c;
    points[n++] = edge(start);
    // Corners passed on the way, in sweep order.
    const float corner = std::atan2(hh, hw);
    // Counter-clockwise from the top right; in a square they lie at 45, 135, 225 and 315 degrees.
    const float corners[4] = {corner, Pi - corner, Pi + corner, 2 * Pi - corner};
    float passed[4];
    int count = 0;
    for (float k : corners) {
        // Distance of this corner from the start along the sweep direction, in 0..2pi.
        float d = dir > 0 ? k - start : start - k;
        d = std::fmod(d, 2 * Pi);
        if (d < 0) d += 2 * Pi;
        if (!(d > 1e-6f && d < sweep)) continue;
        int at = count++;
        // Insertion sort by distance: clockwise sweeps meet the corners in the reverse of the
        // array's order, and an unsorted outline would cross itself.
        for (; at > 0 && passed[at - 1] > d; --at)
            passed[at] = passed[at - 1];
        passed[at] = d;
    }
    for (int i = 0; i < count; ++i)
        points[n++] = edge(start + dir * passed[i]);
    points[n++] = edge(start + dir * sweep);
    return n;
}

void Image::DrawGraphic(Renderer& renderer, const UiFrame& frame, float groupAlpha) {
    const Color color = DrawColor(groupAlpha);
    if (color.a <= 0) return;
    Texture* t = _texture.Get(renderer, _sprite.path);
    RectF local = frame.rect;
    if (local.w <= 0 || local.h <= 0) return;
    const float pixelScale = frame.rootScale * renderer.RasterScale();
    if (t) {
        const Vec2 n = t->NativeSize();
        if (_preserveAspect && n.x > 0 && n.y > 0 && _type != Type::Sliced) {
            // The smaller ratio fits the whole picture inside: 100 by 50 in a 200 by 200 rectangle
            // gives k = 2, so it is drawn 200 by 100, centred.
            const float k = std::min(local.w / n.x, local.h / n.y);
            const Vec2 c = local.Center();
            local = {c.x - n.x * k * 0.5f, c.y - n.y * k * 0.5f, n.x * k, n.y * k};
        }
        // Sliced pictures keep their own pixel size at the borders; the others are rasterized at the drawn size.
        const float wanted = _type == Type::Sliced
                                 ? pixelScale
                                 : std::max(local.w / std::max(1.0f, n.x), local.h / std::max(1.0f, n.y)) * pixelScale;
        renderer.EnsureRaster(*t, wanted);
    }
    // A missing picture is drawn whole, as the placeholder, whatever the type.
    if (t && t->Missing()) return DrawMapped(renderer, t, {}, local, frame.toScreen, color);
    if (_type == Type::Sliced && t) return DrawSliced(renderer, t, local, frame.toScreen, color);
    if (_type == Type::Filled) {
        if (_fillMethod == FillMethod::Radial360) return DrawRadial(renderer, t, local, frame.toScreen, color);
        RectF shown, uv;
        LinearFill(local, _fillMethod, _fillOrigin, _fillAmount, shown, uv);
        RectF source;
        // LinearFill's shares become raster pixels here, so this has to come after EnsureRaster.
        if (t)
            source = {uv.x * t->PixelWidth(), uv.y * t->PixelHeight(), uv.w * t->PixelWidth(), uv.h * t->PixelHeight()};
        return DrawMapped(renderer, t, source, shown, frame.toScreen, color);
    }
    DrawMapped(renderer, t, {}, local, frame.toScreen, color);
}

// Needs a texture. kx and ky turn native units into raster pixels: a picture 64 wide rastered at
// 128 has kx = 2, so borders of 16 cut the source at 0, 32, 96 and 128.
void Image::DrawSliced(Renderer& renderer, const Texture* t, RectF local, const Affine2& toScreen, Color color) {
    const Vec2 n = t->NativeSize();
    const float kx = t->PixelWidth() / std::max(1.0f, n.x), ky = t->PixelHeight() / std::max(1.0f, n.y);
    float l = std::max(0.0f, _border.left), r = std::max(0.0f, _border.right);
    float b = std::max(0.0f, _border.bottom), tp = std::max(0.0f, _border.top);
    // Borders wider than the rectangle shrink together.
    const float fx = l + r > local.w ? local.w / (l + r) : 1.0f, fy = b + tp > local.h ? local.h / (b + tp) : 1.0f;
    const float xs[4] = {local.x, local.x + l * fx, local.XMax() - r * fx, local.XMax()};
    const float ys[4] = {local.y, local.y + b * fy, local.YMax() - tp * fy, local.YMax()};
    const float sxs[4] = {0, l * kx, (n.x - r) * kx, n.x * kx};
    const float sys[4] = {0, tp * ky, (n.y - b) * ky, n.y * ky}; // picture rows run top-down
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            const RectF piece{xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]};
            // Row j counts from the bottom on screen, so it takes source row 2 - j, counted from
            // the top.
            const RectF source{sxs[i], sys[2 - j], sxs[i + 1] - sxs[i], sys[3 - j] - sys[2 - j]};
            // A zero border or a squeezed-out middle leaves an empty piece.
            if (piece.w <= 0 || piece.h <= 0 || source.w <= 0 || source.h <= 0) continue;
            DrawMapped(renderer, t, source, piece, toScreen, color);
        }
    }
}

void Image::DrawRadial(Renderer& renderer, const Texture* t, RectF local, const Affine2& toScreen, Color color) {
    // RadialFill gives at most 7 points, hence 5 triangles and 15 vertices, which both arrays
    // hold.
    Vec2 points[8];
    const int n = RadialFill(local, _fillOrigin, _fillAmount, _fillClockwise, points);
    if (n < 3) return;
    Vertex vertices[18];
    int count = 0;
    auto vertex = [&](Vec2 p) {
        const Vec2 s = toScreen.Apply(p);
        // y is flipped for the renderer and v for the top-down picture rows. The divisions are
        // sound because RadialFill returns 0 for an empty rectangle.
        return Vertex{{s.x, Screen::Height - s.y}, {(p.x - local.x) / local.w, 1 - (p.y - local.y) / local.h}, color};
    };
    for (int i = 1; i + 1 < n; ++i) {
        vertices[count++] = vertex(points[0]);
        vertices[count++] = vertex(points[i]);
        vertices[count++] = vertex(points[i + 1]);
    }
    renderer.DrawTriangles(t, vertices, count);
}

} // namespace Aeon
