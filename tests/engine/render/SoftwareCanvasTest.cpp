#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine/render/SoftwareCanvas.h"

namespace Aeon {
namespace {

// The canvas must draw what SDL's own software renderer draws, pixel for pixel: both are fed the same random
// picture over the same random target, and every pixel of the results is compared.
constexpr int CanvasWidth = 100, CanvasHeight = 80;

struct Case {
    const char* name;
    bool bgr;      // the picture's red and blue the other way round from the target's
    bool solid;    // no picture: a white pixel stretched, as solid rectangles are drawn
    int w, h;      // the picture's size
    PixelRect src; // the part drawn
    PixelRect dst;
    PixelTint tint;
};

const PixelTint Plain{}, Coloured{100, 200, 50, 255}, SeeThrough{255, 255, 255, 100}, Both{30, 60, 90, 180};

struct Pictures {
    std::vector<uint32_t> source, target;
};

Pictures Random(const Case& c, unsigned seed) {
    std::mt19937 random(seed);
    Pictures p;
    p.source.resize(static_cast<size_t>(c.w * c.h));
    for (size_t i = 0; i < p.source.size(); ++i) {
        uint32_t v = random();
        // Plenty of wholly clear and wholly opaque pixels, which the blends treat on their own.
        const uint32_t kind = random() % 4;
        if (kind == 0) v &= 0x00ffffffu;
        if (kind == 1) v |= 0xff000000u;
        p.source[i] = v;
    }
    p.target.resize(static_cast<size_t>(CanvasWidth * CanvasHeight));
    for (uint32_t& v : p.target)
        v = random() | (random() % 2 ? 0xff000000u : 0u);
    return p;
}

std::vector<uint32_t> DrawnBySdl(const Case& c, const Pictures& p) {
    std::vector<uint32_t> out = p.target;
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormatFrom(out.data(), CanvasWidth, CanvasHeight, 32, CanvasWidth * 4,
                                                             SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(target);
    const uint32_t white = 0xffffffffu;
    SDL_Surface* picture =
        c.solid
            ? SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(&white), 1, 1, 32, 4, SDL_PIXELFORMAT_ARGB8888)
            : SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(p.source.data()), c.w, c.h, 32, c.w * 4,
                                                 c.bgr ? SDL_PIXELFORMAT_ABGR8888 : SDL_PIXELFORMAT_ARGB8888);
    SDL_Texture* t = SDL_CreateTextureFromSurface(r, picture);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    SDL_SetTextureColorMod(t, c.tint.r, c.tint.g, c.tint.b);
    SDL_SetTextureAlphaMod(t, c.tint.a);
    const SDL_Rect src{c.src.x, c.src.y, c.src.w, c.src.h}, dst{c.dst.x, c.dst.y, c.dst.w, c.dst.h};
    SDL_RenderCopy(r, t, c.solid ? nullptr : &src, &dst);
    SDL_RenderFlush(r);
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(picture);
    SDL_FreeSurface(target);
    return out;
}

enum class Path { Direct, Runs, Kept };

// Direct: each pixel blended; Runs: with the picture's see-through and opaque runs; Kept: a stretched drawing
// stretched on its own first and laid down at its size, as a drawing whose size holds still is.
std::vector<uint32_t> DrawnByCanvas(const Case& c, const Pictures& p, Path path) {
    std::vector<uint32_t> out = p.target;
    SoftwareCanvas canvas(out.data(), CanvasWidth, CanvasHeight, CanvasWidth);
    if (c.solid) {
        canvas.FillTinted(c.dst, c.tint);
        return out;
    }
    const PixelImage image{p.source.data(), c.w, c.h, c.w, c.bgr};
    const PixelRuns runs = PixelRuns::Of(image);
    if (c.src.w == c.dst.w && c.src.h == c.dst.h) {
        canvas.Blit(image, c.src, c.dst.x, c.dst.y, c.tint, path == Path::Direct ? nullptr : &runs);
    } else if (path == Path::Kept) {
        const StretchedImage kept = StretchedImage::Of(image, c.src, c.dst.w, c.dst.h);
        canvas.Blit(kept.Image(), {0, 0, c.dst.w, c.dst.h}, c.dst.x, c.dst.y, c.tint, &kept.runs);
    } else {
        canvas.BlitScaled(image, c.src, c.dst, c.tint);
    }
    return out;
}

// The pixels where any channel is more than `tolerance` levels off.
std::string Differences(const std::vector<uint32_t>& want, const std::vector<uint32_t>& got, int tolerance = 0) {
    int count = 0;
    std::ostringstream first;
    auto off = [&](uint32_t a, uint32_t b) {
        for (int shift = 0; shift < 32; shift += 8) {
            if (std::abs(static_cast<int>((a >> shift) & 0xff) - static_cast<int>((b >> shift) & 0xff)) > tolerance)
                return true;
        }
        return false;
    };
    for (size_t i = 0; i < want.size(); ++i) {
        if (!off(want[i], got[i])) continue;
        if (count++ == 0)
            first << " first at (" << i % CanvasWidth << ", " << i / CanvasWidth << "): SDL " << std::hex << want[i]
                  << ", canvas " << got[i];
    }
    return count == 0 ? "" : std::to_string(count) + " pixels differ;" + first.str();
}

class SoftwareCanvasMatchesSdl : public ::testing::TestWithParam<Case> {};

TEST_P(SoftwareCanvasMatchesSdl, PixelForPixel) {
    const Case& c = GetParam();
    for (unsigned seed : {1u, 2u, 3u}) {
        const Pictures p = Random(c, seed);
        const std::vector<uint32_t> want = DrawnBySdl(c, p);
        EXPECT_EQ(Differences(want, DrawnByCanvas(c, p, Path::Direct)), "") << "seed " << seed;
        const bool stretched = c.src.w != c.dst.w || c.src.h != c.dst.h;
        EXPECT_EQ(Differences(want, DrawnByCanvas(c, p, stretched ? Path::Kept : Path::Runs)), "")
            << (stretched ? "kept" : "by runs") << ", seed " << seed;
        EXPECT_NE(want, p.target) << "the case draws something";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Drawings, SoftwareCanvasMatchesSdl,
    ::testing::Values(
        // At its own size: whole, a part, cut by each edge of the target.
        Case{"Plain", false, false, 40, 30, {0, 0, 40, 30}, {5, 7, 40, 30}, Plain},
        Case{"PlainSwapped", true, false, 40, 30, {0, 0, 40, 30}, {5, 7, 40, 30}, Plain},
        Case{"Part", true, false, 40, 30, {10, 5, 20, 15}, {50, 40, 20, 15}, Plain},
        Case{"CutTopLeft", false, false, 40, 30, {0, 0, 40, 30}, {-10, -5, 40, 30}, Coloured},
        Case{"CutBottomRight", true, false, 40, 30, {0, 0, 40, 30}, {75, 60, 40, 30}, SeeThrough},
        Case{"Tinted", false, false, 40, 30, {0, 0, 40, 30}, {5, 7, 40, 30}, Both},
        Case{"TintedSwapped", true, false, 40, 30, {0, 0, 40, 30}, {5, 7, 40, 30}, Both},
        // Stretched: smaller, larger, by a pixel, a part (a nine-sliced border piece), from one column.
        Case{"Smaller", true, false, 64, 48, {0, 0, 64, 48}, {3, 4, 37, 29}, Plain},
        Case{"SmallerOwnLayout", false, false, 64, 48, {0, 0, 64, 48}, {3, 4, 37, 29}, Plain},
        Case{"Larger", true, false, 16, 12, {0, 0, 16, 12}, {10, 9, 50, 41}, Plain},
        Case{"ByAPixel", true, false, 41, 31, {0, 0, 41, 31}, {20, 20, 40, 30}, Plain},
        Case{"StretchedPart", true, false, 30, 30, {0, 10, 10, 10}, {2, 2, 10, 60}, Coloured},
        Case{"OneColumn", false, false, 1, 12, {0, 0, 1, 12}, {30, 10, 30, 20}, SeeThrough},
        Case{"StretchedTinted", true, false, 64, 48, {0, 0, 64, 48}, {3, 4, 70, 50}, Both},
        // Stretched and cut by the target's edges: cropped, not sampled again.
        Case{"StretchedCut", true, false, 50, 40, {0, 0, 50, 40}, {-13, -9, 120, 95}, Plain},
        Case{"StretchedCutOwnLayout", false, false, 50, 40, {0, 0, 50, 40}, {60, 50, 77, 61}, Coloured},
        // Solid rectangles.
        Case{"Solid", false, true, 1, 1, {}, {10, 10, 30, 20}, Plain},
        Case{"SolidTinted", false, true, 1, 1, {}, {-5, 60, 50, 40}, Both},
        Case{"SolidSeeThrough", false, true, 1, 1, {}, {10, 10, 1, 1}, SeeThrough}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// Turned drawings, as SDL's renderer turns them about their centre.
struct Turn {
    const char* name;
    bool bgr;
    int w, h;
    PixelRect src;
    SDL_FRect dst;
    double degrees;
    PixelTint tint;
    bool flipX = false, flipY = false;
};

class TurnedDrawingsMatchSdl : public ::testing::TestWithParam<Turn> {};

TEST_P(TurnedDrawingsMatchSdl, PixelForPixel) {
    const Turn& c = GetParam();
    const Case asCase{c.name, c.bgr, false, c.w, c.h, c.src, {}, c.tint};
    for (unsigned seed : {4u, 5u}) {
        const Pictures p = Random(asCase, seed);
        std::vector<uint32_t> want = p.target, got = p.target;
        SDL_Surface* target = SDL_CreateRGBSurfaceWithFormatFrom(want.data(), CanvasWidth, CanvasHeight, 32,
                                                                 CanvasWidth * 4, SDL_PIXELFORMAT_ARGB8888);
        SDL_Renderer* r = SDL_CreateSoftwareRenderer(target);
        SDL_Surface* picture =
            SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(p.source.data()), c.w, c.h, 32, c.w * 4,
                                               c.bgr ? SDL_PIXELFORMAT_ABGR8888 : SDL_PIXELFORMAT_ARGB8888);
        SDL_Texture* t = SDL_CreateTextureFromSurface(r, picture);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
        SDL_SetTextureColorMod(t, c.tint.r, c.tint.g, c.tint.b);
        SDL_SetTextureAlphaMod(t, c.tint.a);
        const SDL_Rect src{c.src.x, c.src.y, c.src.w, c.src.h};
        const int flip = (c.flipX ? SDL_FLIP_HORIZONTAL : 0) | (c.flipY ? SDL_FLIP_VERTICAL : 0);
        SDL_RenderCopyExF(r, t, &src, &c.dst, c.degrees, nullptr, static_cast<SDL_RendererFlip>(flip));
        SDL_RenderFlush(r);
        SDL_DestroyRenderer(r);
        SDL_FreeSurface(picture);
        SDL_FreeSurface(target);

        SoftwareCanvas canvas(got.data(), CanvasWidth, CanvasHeight, CanvasWidth);
        const PixelRect dest{static_cast<int>(c.dst.x), static_cast<int>(c.dst.y), static_cast<int>(c.dst.w),
                             static_cast<int>(c.dst.h)};
        canvas.BlitTurned({p.source.data(), c.w, c.h, c.w, c.bgr}, c.src, dest, c.dst.w / 2, c.dst.h / 2, c.degrees,
                          c.flipX, c.flipY, c.tint);
        // The turning filter's sine and cosine leave a level here and there.
        EXPECT_EQ(Differences(want, got, 1), "") << "seed " << seed;
        EXPECT_NE(want, p.target) << "the case draws something";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Drawings, TurnedDrawingsMatchSdl,
    ::testing::Values(
        Turn{"Turned", false, 20, 30, {0, 0, 20, 30}, {30.4f, 20.6f, 20, 30}, 33, Plain},
        Turn{"TurnedSwapped", true, 20, 30, {0, 0, 20, 30}, {30.4f, 20.6f, 20, 30}, 171.7, Plain},
        Turn{"TurnedBack", true, 14, 30, {0, 0, 14, 30}, {40.5f, 30.5f, 14, 30}, -166.5, Coloured},
        Turn{"TurnedTinted", true, 20, 30, {0, 0, 20, 30}, {30, 20, 20, 30}, 12.3, Both},
        Turn{"TurnedSeeThrough", false, 20, 30, {0, 0, 20, 30}, {30, 20, 20, 30}, -93, SeeThrough},
        Turn{"TurnedStretched", true, 36, 40, {0, 0, 36, 40}, {20.2f, 15.7f, 27.3f, 33.9f}, 75, Plain},
        Turn{"TurnedPart", false, 36, 40, {4, 6, 20, 20}, {20, 15, 20, 20}, -40, Both},
        Turn{"TurnedOverTheEdge", true, 36, 40, {0, 0, 36, 40}, {-10.5f, 60.2f, 36, 40}, 130, Plain},
        // Whole quarter turns, and mirroring, which moves pixels without filtering them.
        Turn{"HalfTurn", true, 20, 30, {0, 0, 20, 30}, {30.4f, 20.6f, 20, 30}, 180, Plain},
        Turn{"QuarterTurn", false, 20, 30, {0, 0, 20, 30}, {30.4f, 20.6f, 20, 30}, 90, Coloured},
        Turn{"QuarterTurnBack", true, 20, 30, {0, 0, 20, 30}, {30.5f, 20.5f, 21, 31}, -90, Plain},
        Turn{"ThreeQuarters", true, 36, 40, {0, 0, 36, 40}, {20.2f, 15.7f, 27.3f, 33.9f}, 270, Both},
        Turn{"Mirrored", true, 20, 30, {0, 0, 20, 30}, {30, 20, 20, 30}, 0, Plain, true, false},
        Turn{"MirroredUpDown", false, 20, 30, {0, 0, 20, 30}, {30, 20, 20, 30}, 0, SeeThrough, false, true},
        Turn{"HalfTurnMirrored", true, 36, 40, {2, 2, 30, 30}, {20, 20, 30, 30}, 180, Plain, false, true},
        Turn{"QuarterTurnMirrored", true, 20, 30, {0, 0, 20, 30}, {30, 20, 20, 30}, 90, Plain, true, true}),
    [](const ::testing::TestParamInfo<Turn>& info) { return std::string(info.param.name); });

TEST(SoftwareCanvasTest, TapsFollowTheSourceAndStayInsideIt) {
    // A halving takes every other pair, each mixed half and half.
    SoftwareCanvas::Tap taps[4];
    SoftwareCanvas::Taps(8, 4, 0, 4, taps);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(taps[i].first, 2 * i);
        EXPECT_EQ(taps[i].second, 2 * i + 1);
        EXPECT_EQ(taps[i].weight, 64);
    }
    // Enlarged, the edge pixels repeat the edge of the source rather than reach past it.
    SoftwareCanvas::Tap wide[12];
    SoftwareCanvas::Taps(3, 12, 0, 12, wide);
    for (const auto& t : wide) {
        EXPECT_GE(t.first, 0);
        EXPECT_LE(t.second, 2);
    }
    EXPECT_EQ(wide[0].first, 0);
    EXPECT_EQ(wide[0].weight, 0);
    EXPECT_EQ(wide[11].first, 2);
    // The taps of a stretch cut at the target's edge are those of the whole stretch from there on.
    SoftwareCanvas::Tap part[5];
    SoftwareCanvas::Taps(3, 12, 7, 5, part);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(part[i].first, wide[7 + i].first);
        EXPECT_EQ(part[i].weight, wide[7 + i].weight);
    }
}

} // namespace
} // namespace Aeon
