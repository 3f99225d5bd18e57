#include "engine/render/SoftwareCanvas.h"

#include <algorithm>
#include <cmath>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace Aeon {
namespace {

// Filter weights are 128ths: seven bits of the position between two source pixels.
constexpr uint32_t WeightOne = 128;

uint32_t RedOf(uint32_t p, bool bgr) {
    return bgr ? p & 0xff : (p >> 16) & 0xff;
}
uint32_t BlueOf(uint32_t p, bool bgr) {
    return bgr ? (p >> 16) & 0xff : p & 0xff;
}

// A picture of the target's own layout, untinted: the quick blend, whose two products are each divided by 256
// (so a half see-through pixel takes a level or two off the target's alpha, as that blend always has).
struct QuickMix {
    uint32_t operator()(uint32_t s, uint32_t d) const {
        const uint32_t a = s >> 24;
        if (a == 0) return d;
        if (a == 255) return s;
        const uint32_t ia = 255 - a;
        const uint32_t rb = ((((s & 0xff00ff) * a) >> 8) & 0xff00ff) + ((((d & 0xff00ff) * ia) >> 8) & 0xff00ff);
        const uint32_t g = ((((s >> 8) & 0xff) * a) >> 8) + ((((d >> 8) & 0xff) * ia) >> 8);
        const uint32_t alpha = ((a * 255) >> 8) + (((d >> 24) * ia) >> 8);
        return (alpha << 24) | rb | (g << 8);
    }
};

// The other layout, untinted: each channel moves towards the source by its alpha in 256ths, rounded down.
template <bool Bgr> struct SwappedMix {
    uint32_t operator()(uint32_t s, uint32_t d) const {
        const int sa = static_cast<int>(s >> 24);
        if (sa == 0) return d;
        const int sr = static_cast<int>(RedOf(s, Bgr)), sg = static_cast<int>((s >> 8) & 0xff),
                  sb = static_cast<int>(BlueOf(s, Bgr));
        if (sa == 255) return 0xff000000u | (RedOf(s, Bgr) << 16) | (s & 0xff00) | BlueOf(s, Bgr);
        const int dr = static_cast<int>((d >> 16) & 0xff), dg = static_cast<int>((d >> 8) & 0xff),
                  db = static_cast<int>(d & 0xff), da = static_cast<int>(d >> 24);
        const int r = dr + (((sr - dr) * sa) >> 8), g = dg + (((sg - dg) * sa) >> 8), b = db + (((sb - db) * sa) >> 8);
        const int a = sa + ((da * (255 - sa)) >> 8);
        return (static_cast<uint32_t>(a) << 24) | (static_cast<uint32_t>(r) << 16) | (static_cast<uint32_t>(g) << 8) |
               static_cast<uint32_t>(b);
    }
};

// A tinted picture: tinted, premultiplied by its alpha, then laid over the target.
template <bool Bgr> struct TintedMix {
    uint32_t mr, mg, mb, ma;
    uint32_t operator()(uint32_t s, uint32_t d) const {
        uint32_t sr = RedOf(s, Bgr) * mr / 255, sg = ((s >> 8) & 0xff) * mg / 255, sb = BlueOf(s, Bgr) * mb / 255;
        const uint32_t sa = (s >> 24) * ma / 255;
        if (sa < 255) {
            sr = sr * sa / 255;
            sg = sg * sa / 255;
            sb = sb * sa / 255;
        }
        const uint32_t ia = 255 - sa;
        const uint32_t r = sr + ia * ((d >> 16) & 0xff) / 255, g = sg + ia * ((d >> 8) & 0xff) / 255,
                       b = sb + ia * (d & 0xff) / 255, a = sa + ia * (d >> 24) / 255;
        return (a << 24) | (r << 16) | (g << 8) | b;
    }
};

// Calls `f` with the blend that draws `image` with `tint`.
template <class F> void WithMix(const PixelImage& image, PixelTint tint, F&& f) {
    if (!tint.Plain()) {
        if (image.bgr)
            f(TintedMix<true>{tint.r, tint.g, tint.b, tint.a});
        else
            f(TintedMix<false>{tint.r, tint.g, tint.b, tint.a});
    } else if (image.bgr) {
        f(SwappedMix<true>{});
    } else if (image.swappedBlend) {
        f(SwappedMix<false>{});
    } else {
        f(QuickMix{});
    }
}

#if defined(__SSE2__)
// The filter of one pixel from its two source pixels of each row (in the low 64 bits): the rows mixed first, then
// the columns, and the sum floored once. Each row mix is at most 255 x 128, so it fits a signed 16-bit lane for the
// column mix's multiply-add.
uint32_t BilinearRows(__m128i top, __m128i bottom, uint32_t wx, uint32_t wy) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i rows =
        _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(top, zero), _mm_set1_epi16(static_cast<short>(WeightOne - wy))),
                      _mm_mullo_epi16(_mm_unpacklo_epi8(bottom, zero), _mm_set1_epi16(static_cast<short>(wy))));
    const __m128i pairs = _mm_unpacklo_epi16(rows, _mm_srli_si128(rows, 8));
    __m128i sum = _mm_madd_epi16(pairs, _mm_set1_epi32(static_cast<int>((wx << 16) | (WeightOne - wx))));
    sum = _mm_srli_epi32(sum, 14);
    sum = _mm_packs_epi32(sum, sum);
    return static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(sum, sum)));
}

uint32_t Bilinear(uint32_t c00, uint32_t c01, uint32_t c10, uint32_t c11, uint32_t wx, uint32_t wy) {
    return BilinearRows(
        _mm_unpacklo_epi32(_mm_cvtsi32_si128(static_cast<int>(c00)), _mm_cvtsi32_si128(static_cast<int>(c01))),
        _mm_unpacklo_epi32(_mm_cvtsi32_si128(static_cast<int>(c10)), _mm_cvtsi32_si128(static_cast<int>(c11))), wx, wy);
}
#else
// Two channels of a pixel 32 bits apart, so that the filter's products of up to 22 bits stay in their lanes.
uint64_t Even(uint32_t p) {
    return static_cast<uint64_t>(p & 0xff) | (static_cast<uint64_t>(p & 0xff0000) << 16);
}
uint64_t Odd(uint32_t p) {
    return Even(p >> 8);
}

// The filter of one pixel: the two rows mixed first, then the two columns, and the sum floored once.
uint32_t Bilinear(uint32_t c00, uint32_t c01, uint32_t c10, uint32_t c11, uint32_t wx, uint32_t wy) {
    const uint64_t wy0 = WeightOne - wy, wx0 = WeightOne - wx;
    const uint64_t even = (Even(c00) * wy0 + Even(c10) * wy) * wx0 + (Even(c01) * wy0 + Even(c11) * wy) * wx;
    const uint64_t odd = (Odd(c00) * wy0 + Odd(c10) * wy) * wx0 + (Odd(c01) * wy0 + Odd(c11) * wy) * wx;
    return static_cast<uint32_t>(((even >> 14) & 0xff) | (((even >> 46) & 0xff) << 16) | (((odd >> 14) & 0xff) << 8) |
                                 (((odd >> 46) & 0xff) << 24));
}
#endif

bool Clip(int& start, int& length, int limit) {
    const int end = std::min(start + length, limit);
    start = std::max(start, 0);
    length = end - start;
    return length > 0;
}

// `source` of `image` stretched over a whole `width` x `height` picture at `out`, in the target's layout.
// `columns` has room for `width` taps.
void StretchInto(const PixelImage& image, PixelRect source, uint32_t* out, int width, int height,
                 SoftwareCanvas::Tap* columns) {
    SoftwareCanvas::Taps(source.w, width, 0, width, columns);
    const uint32_t* origin = image.pixels + static_cast<std::ptrdiff_t>(source.y) * image.pitch + source.x;
    for (int row = 0; row < height; ++row) {
        SoftwareCanvas::Tap t;
        SoftwareCanvas::Taps(source.h, height, row, 1, &t);
        const uint32_t* r0 = origin + static_cast<std::ptrdiff_t>(t.first) * image.pitch;
        const uint32_t* r1 = origin + static_cast<std::ptrdiff_t>(t.second) * image.pitch;
        uint32_t* d = out + static_cast<std::ptrdiff_t>(row) * width;
        for (int i = 0; i < width; ++i) {
            const SoftwareCanvas::Tap& c = columns[i];
            const uint32_t p = Bilinear(r0[c.first], r0[c.second], r1[c.first], r1[c.second],
                                        static_cast<uint32_t>(c.weight), static_cast<uint32_t>(t.weight));
            d[i] = image.bgr ? (p & 0xff00ff00u) | ((p & 0xff) << 16) | ((p >> 16) & 0xff) : p;
        }
    }
}

} // namespace

SoftwareCanvas::SoftwareCanvas(uint32_t* pixels, int width, int height, int pitchPixels)
    : _pixels(pixels), _width(width), _height(height), _pitch(pitchPixels) {
    _columns.reserve(static_cast<size_t>(std::max(0, width)));
}

void SoftwareCanvas::Taps(int sourceLength, int destLength, int from, int count, Tap* out) {
    // Destination pixel centres mapped into the source in 16.16 fixed point, the first one rounded half a step in.
    const int64_t step =
        static_cast<int64_t>((static_cast<uint32_t>(sourceLength) << 16) / static_cast<uint32_t>(destLength));
    const int64_t start = ((step * 0x8000 + 0x8000) >> 16) - 0x8000;
    for (int k = 0; k < count; ++k) {
        const int64_t at = start + (from + k) * step;
        Tap& t = out[k];
        const int64_t index = at >> 16;
        if (at < 0) {
            t = {0, 0, 0};
        } else if (index > sourceLength - 2) {
            t = {sourceLength - 1, sourceLength - 1, 0};
        } else {
            t = {static_cast<int>(index), static_cast<int>(index) + 1, static_cast<int>((at >> 9) & 127)};
        }
    }
}

void SoftwareCanvas::Fill(PixelRect r, uint32_t argb) {
    if (!Clip(r.x, r.w, _width) || !Clip(r.y, r.h, _height)) return;
    for (int y = r.y; y < r.y + r.h; ++y)
        std::fill_n(Row(y) + r.x, r.w, argb);
}

void SoftwareCanvas::FillTinted(PixelRect r, PixelTint tint) {
    if (!Clip(r.x, r.w, _width) || !Clip(r.y, r.h, _height)) return;
    // White through the tint: what is left of it after its alpha, and how much of the target shows through.
    const uint32_t sa = tint.a;
    uint32_t sr = tint.r, sg = tint.g, sb = tint.b;
    if (sa < 255) {
        sr = sr * sa / 255;
        sg = sg * sa / 255;
        sb = sb * sa / 255;
    }
    if (sa == 255) return Fill(r, 0xff000000u | (sr << 16) | (sg << 8) | sb);
    const uint32_t ia = 255 - sa;
    for (int y = r.y; y < r.y + r.h; ++y) {
        uint32_t* d = Row(y) + r.x;
        for (int x = 0; x < r.w; ++x) {
            const uint32_t p = d[x];
            d[x] = ((sa + ia * (p >> 24) / 255) << 24) | ((sr + ia * ((p >> 16) & 0xff) / 255) << 16) |
                   ((sg + ia * ((p >> 8) & 0xff) / 255) << 8) | (sb + ia * (p & 0xff) / 255);
        }
    }
}

void SoftwareCanvas::Blit(const PixelImage& image, PixelRect source, int x, int y, PixelTint tint,
                          const PixelRuns* runs) {
    // The source to the image, then the destination to the picture, each cut moving the other.
    if (source.x < 0) {
        source.w += source.x;
        x -= source.x;
        source.x = 0;
    }
    if (source.y < 0) {
        source.h += source.y;
        y -= source.y;
        source.y = 0;
    }
    source.w = std::min(source.w, image.width - source.x);
    source.h = std::min(source.h, image.height - source.y);
    if (x < 0) {
        source.x -= x;
        source.w += x;
        x = 0;
    }
    if (y < 0) {
        source.y -= y;
        source.h += y;
        y = 0;
    }
    source.w = std::min(source.w, _width - x);
    source.h = std::min(source.h, _height - y);
    if (source.w <= 0 || source.h <= 0) return;
    if (!runs) {
        WithMix(image, tint, [&](auto mix) {
            for (int row = 0; row < source.h; ++row) {
                const uint32_t* s = image.pixels + static_cast<std::ptrdiff_t>(source.y + row) * image.pitch + source.x;
                uint32_t* d = Row(y + row) + x;
                for (int i = 0; i < source.w; ++i)
                    d[i] = mix(s[i], d[i]);
            }
        });
        return;
    }
    // An opaque pixel of a plain picture replaces the target's (in the target's layout, alpha full); tinted, it
    // is blended like the rest.
    const bool copy = tint.Plain();
    const int x1 = source.x + source.w;
    WithMix(image, tint, [&](auto mix) {
        for (int row = 0; row < source.h; ++row) {
            const int sy = source.y + row;
            const uint32_t* s = image.pixels + static_cast<std::ptrdiff_t>(sy) * image.pitch;
            uint32_t* d = Row(y + row) + x;
            const PixelRuns::Run* run = runs->runs.data() + runs->rowStarts[static_cast<size_t>(sy)];
            const PixelRuns::Run* end = runs->runs.data() + runs->rowStarts[static_cast<size_t>(sy) + 1];
            for (; run != end; ++run) {
                const int from = std::max(run->x, source.x), to = std::min(run->x + run->length, x1);
                if (from >= to) continue;
                uint32_t* out = d + (from - source.x);
                if (copy && run->opaque) {
                    if (image.bgr) {
                        for (int i = from; i < to; ++i)
                            *out++ = 0xff000000u | (RedOf(s[i], true) << 16) | (s[i] & 0xff00) | BlueOf(s[i], true);
                    } else {
                        std::copy(s + from, s + to, out);
                    }
                } else {
                    for (int i = from; i < to; ++i, ++out)
                        *out = mix(s[i], *out);
                }
            }
        }
    });
}

PixelRuns PixelRuns::Of(const PixelImage& image) {
    PixelRuns r;
    // Counted first, so that each list is made once at its size (text is rasterized afresh whenever it changes).
    size_t count = 0;
    for (int y = 0; y < image.height; ++y) {
        const uint32_t* p = image.pixels + static_cast<std::ptrdiff_t>(y) * image.pitch;
        uint32_t kind = 3; // none yet
        for (int x = 0; x < image.width; ++x) {
            const uint32_t a = p[x] >> 24, k = a == 0 ? 0 : a == 255 ? 1 : 2;
            if (k != kind && k != 0) ++count;
            kind = k;
        }
    }
    r.runs.reserve(count);
    r.rowStarts.reserve(static_cast<size_t>(image.height) + 1);
    for (int y = 0; y < image.height; ++y) {
        r.rowStarts.push_back(static_cast<int>(r.runs.size()));
        const uint32_t* p = image.pixels + static_cast<std::ptrdiff_t>(y) * image.pitch;
        int x = 0;
        while (x < image.width) {
            const uint32_t a = p[x] >> 24;
            int end = x + 1;
            if (a == 0) {
                while (end < image.width && p[end] >> 24 == 0)
                    ++end;
            } else if (a == 255) {
                while (end < image.width && p[end] >> 24 == 255)
                    ++end;
                r.runs.push_back({x, end - x, true});
            } else {
                while (end < image.width && p[end] >> 24 != 0 && p[end] >> 24 != 255)
                    ++end;
                r.runs.push_back({x, end - x, false});
            }
            x = end;
        }
    }
    r.rowStarts.push_back(static_cast<int>(r.runs.size()));
    return r;
}

void SoftwareCanvas::BlitScaled(const PixelImage& image, PixelRect source, PixelRect dest, PixelTint tint) {
    if (source.w <= 0 || source.h <= 0 || dest.w <= 0 || dest.h <= 0) return;
    int x = dest.x, w = dest.w, y = dest.y, h = dest.h;
    if (!Clip(x, w, _width) || !Clip(y, h, _height)) return;
    _columns.resize(static_cast<size_t>(w));
    Taps(source.w, dest.w, x - dest.x, w, _columns.data());
    const Tap* columns = _columns.data();
    const uint32_t* origin = image.pixels + static_cast<std::ptrdiff_t>(source.y) * image.pitch + source.x;
    WithMix(image, tint, [&](auto mix) {
        for (int row = y; row < y + h; ++row) {
            Tap t;
            Taps(source.h, dest.h, row - dest.y, 1, &t);
            const uint32_t* r0 = origin + static_cast<std::ptrdiff_t>(t.first) * image.pitch;
            const uint32_t* r1 = origin + static_cast<std::ptrdiff_t>(t.second) * image.pitch;
            const uint32_t wy = static_cast<uint32_t>(t.weight);
            uint32_t* d = Row(row) + x;
            for (int i = 0; i < w; ++i) {
                const Tap& c = columns[i];
#if defined(__SSE2__)
                if (c.second == c.first + 1) {
                    // Side by side, as between the picture's edges: both columns of a row in one load.
                    const __m128i top = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(r0 + c.first));
                    const __m128i bottom = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(r1 + c.first));
                    const __m128i alphas = _mm_srli_epi32(_mm_or_si128(top, bottom), 24);
                    if (_mm_cvtsi128_si64(_mm_or_si128(alphas, _mm_srli_si128(alphas, 4))) == 0) continue;
                    d[i] = mix(BilinearRows(top, bottom, static_cast<uint32_t>(c.weight), wy), d[i]);
                    continue;
                }
#endif
                const uint32_t c00 = r0[c.first], c01 = r0[c.second], c10 = r1[c.first], c11 = r1[c.second];
                // Four see-through pixels filter to a see-through one, which every blend leaves out.
                if (((c00 | c01 | c10 | c11) >> 24) == 0) continue;
                d[i] = mix(Bilinear(c00, c01, c10, c11, static_cast<uint32_t>(c.weight), wy), d[i]);
            }
        }
    });
}

void SoftwareCanvas::BlitTurned(const PixelImage& image, PixelRect source, PixelRect dest, float centreX, float centreY,
                                double degrees, bool flipX, bool flipY, PixelTint tint) {
    if (source.w <= 0 || source.h <= 0 || dest.w <= 0 || dest.h <= 0) return;
    if ((flipX || flipY) && static_cast<int>(degrees / 90) != degrees / 90) return;
    // A part of the picture, or another size, is first made a picture of its own at the drawn size, in the
    // target's layout (and from then on blended as one).
    PixelImage turning = image;
    if (source.x != 0 || source.y != 0 || source.w != image.width || source.h != image.height || source.w != dest.w ||
        source.h != dest.h) {
        _stretched.resize(static_cast<size_t>(dest.w) * static_cast<size_t>(dest.h));
        _columns.resize(static_cast<size_t>(dest.w));
        StretchInto(image, source, _stretched.data(), dest.w, dest.h, _columns.data());
        turning = {_stretched.data(), dest.w, dest.h, dest.w, false, false};
    }
    // The turned picture's box: the corners turned about the centre, out to whole pixels.
    const double radians = degrees * (3.14159265358979323846 / 180.0);
    const int quarters = static_cast<int>(degrees / 90);
    const bool square = quarters == degrees / 90;
    const int q = ((quarters % 4) + 4) % 4;
    // Whole quarter turns take exact sines, so that their box falls on whole pixels.
    const double sine = square ? (q == 1 ? 1.0 : q == 3 ? -1.0 : 0.0) : std::sin(radians);
    const double cosine = square ? (q == 0 ? 1.0 : q == 2 ? -1.0 : 0.0) : std::cos(radians);
    const double cx = static_cast<double>(centreX), cy = static_cast<double>(centreY);
    const double xs[4] = {-cx, dest.w - cx, dest.w - cx, -cx}, ys[4] = {-cy, -cy, dest.h - cy, dest.h - cy};
    double minX = 1e300, maxX = -1e300, minY = 1e300, maxY = -1e300;
    for (int i = 0; i < 4; ++i) {
        const double x = xs[i] * cosine - ys[i] * sine + cx, y = xs[i] * sine + ys[i] * cosine + cy;
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
    }
    PixelRect box{static_cast<int>(std::floor(minX)), static_cast<int>(std::floor(minY)), 0, 0};
    box.w = static_cast<int>(std::ceil(maxX)) - box.x;
    box.h = static_cast<int>(std::ceil(maxY)) - box.y;
    if (square) {
        // Whole quarter turns move pixels without filtering them, mirrored first, into a box of the picture's
        // own size at the nearest whole pixel.
        box.x = static_cast<int>(std::lround(minX));
        box.y = static_cast<int>(std::lround(minY));
        box.w = q & 1 ? dest.h : dest.w;
        box.h = q & 1 ? dest.w : dest.h;
        _turned.resize(static_cast<size_t>(box.w) * static_cast<size_t>(box.h));
        const int w = turning.width, h = turning.height;
        for (int y = 0; y < box.h; ++y) {
            uint32_t* out = _turned.data() + static_cast<std::ptrdiff_t>(y) * box.w;
            for (int x = 0; x < box.w; ++x) {
                int sx = q == 0 ? x : q == 1 ? y : q == 2 ? w - 1 - x : w - 1 - y;
                int sy = q == 0 ? y : q == 1 ? h - 1 - x : q == 2 ? h - 1 - y : x;
                if (flipX) sx = w - 1 - sx;
                if (flipY) sy = h - 1 - sy;
                out[x] = turning.pixels[static_cast<std::ptrdiff_t>(sy) * turning.pitch + sx];
            }
        }
        return Blit({_turned.data(), box.w, box.h, box.w, turning.bgr, turning.swappedBlend}, {0, 0, box.w, box.h},
                    dest.x + box.x, dest.y + box.y, tint);
    }
    // The picture is sampled backwards: screen steps turned the other way.
    const double turnedSine = -sine, turnedCosine = cosine;
    if (box.w <= 0 || box.h <= 0) return;
    _turned.assign(static_cast<size_t>(box.w) * static_cast<size_t>(box.h), 0);
    const int isin = static_cast<int>(turnedSine * 65536.0), icos = static_cast<int>(turnedCosine * 65536.0);
    const int fx = static_cast<int>(cx * 65536.0), fy = static_cast<int>(cy * 65536.0);
    const int lastX = turning.width - 1, lastY = turning.height - 1;
    for (int y = 0; y < box.h; ++y) {
        const double sx = box.x + 0.5 - cx, sy = box.y + y + 0.5 - cy;
        int ux = static_cast<int>((icos * sx - isin * sy) + fx - 0x8000);
        int uy = static_cast<int>((isin * sx + icos * sy) + fy - 0x8000);
        uint32_t* out = _turned.data() + static_cast<std::ptrdiff_t>(y) * box.w;
        for (int x = 0; x < box.w; ++x, ux += icos, uy += isin) {
            const int px = ux >> 16, py = uy >> 16;
            // A sample needs its right and lower neighbours inside the picture: the last row and column only
            // ever mix into the ones before them.
            if (px < 0 || py < 0 || px >= lastX || py >= lastY) continue;
            const uint32_t* at = turning.pixels + static_cast<std::ptrdiff_t>(py) * turning.pitch + px;
            const uint32_t c00 = at[0], c01 = at[1], c10 = at[turning.pitch], c11 = at[turning.pitch + 1];
            const int ex = ux & 0xffff, ey = uy & 0xffff;
            uint32_t p = 0;
            for (int shift = 0; shift < 32; shift += 8) {
                const int a = static_cast<int>((c00 >> shift) & 0xff), b = static_cast<int>((c01 >> shift) & 0xff);
                const int c = static_cast<int>((c10 >> shift) & 0xff), d = static_cast<int>((c11 >> shift) & 0xff);
                const int t1 = ((((b - a) * ex) >> 16) + a) & 0xff, t2 = ((((d - c) * ex) >> 16) + c) & 0xff;
                p |= static_cast<uint32_t>(static_cast<uint8_t>((((t2 - t1) * ey) >> 16) + t1)) << shift;
            }
            out[x] = p;
        }
    }
    Blit({_turned.data(), box.w, box.h, box.w, turning.bgr, turning.swappedBlend}, {0, 0, box.w, box.h}, dest.x + box.x,
         dest.y + box.y, tint);
}

StretchedImage StretchedImage::Of(const PixelImage& image, PixelRect source, int width, int height) {
    StretchedImage out;
    if (source.w <= 0 || source.h <= 0 || width <= 0 || height <= 0) return out;
    out.width = width;
    out.height = height;
    out.swappedBlend = image.bgr || image.swappedBlend;
    out.pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
    std::vector<SoftwareCanvas::Tap> columns(static_cast<size_t>(width));
    StretchInto(image, source, out.pixels.data(), width, height, columns.data());
    out.runs = PixelRuns::Of(out.Image());
    return out;
}

} // namespace Aeon
