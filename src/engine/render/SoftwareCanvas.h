#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Aeon {

// A picture in memory, 32 bits a pixel, rows `pitch` pixels apart: alpha in the top byte and red in the third byte
// (`bgr` false) or in the lowest one (`bgr` true).
struct PixelImage {
    const uint32_t* pixels = nullptr;
    int width = 0, height = 0, pitch = 0;
    bool bgr = false;
    // Blends as a picture with red and blue the other way round from the target's does, whatever its own layout:
    // a copy of such a picture turned into the target's layout still draws like the original.
    bool swappedBlend = false;
};

// Where a picture is see-through, opaque or in between, row by row, so that drawing it skips what leaves the
// target as it is and copies what covers it. Only the runs that are not wholly see-through are kept.
struct PixelRuns {
    struct Run {
        int x = 0, length = 0;
        bool opaque = false;
    };
    std::vector<Run> runs;
    std::vector<int> rowStarts; // the runs of row y are runs[rowStarts[y]] up to runs[rowStarts[y + 1]]

    static PixelRuns Of(const PixelImage& image);
};

struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const PixelRect&) const = default;
};

// What a drawn pixel is multiplied by before it is blended: 255 in each is the picture as it is.
struct PixelTint {
    uint8_t r = 255, g = 255, b = 255, a = 255;
    bool Plain() const { return (r & g & b & a) == 255; }
};

// A drawing stretched once to a size it keeps, in the target's layout (opaque runs are then plain copies) yet
// blending like the picture it came from: laid down with Blit, it draws exactly what BlitScaled draws.
struct StretchedImage {
    std::vector<uint32_t> pixels;
    int width = 0, height = 0;
    bool swappedBlend = false;
    PixelRuns runs;

    PixelImage Image() const { return {pixels.data(), width, height, width, false, swappedBlend}; }
    // `source` (inside the image) of `image` stretched over `width` x `height`.
    static StretchedImage Of(const PixelImage& image, PixelRect source, int width, int height);
};

// Draws into a 32-bit picture laid out as alpha, red, green, blue from the top byte down, with the pixels of the
// SDL software renderer to the level: the same stretching filter at the same sample positions, and the arithmetic
// of each of its blends (a picture of the target's layout, one with red and blue the other way round, and a tinted
// one each have their own), so that both draw the same frame. Only this one makes no picture of its own for each
// drawing that is stretched, and stretches and blends in one pass.
class SoftwareCanvas {
public:
    SoftwareCanvas(uint32_t* pixels, int width, int height, int pitchPixels);

    int Width() const { return _width; }
    int Height() const { return _height; }

    // Sets every pixel of `rect` (clipped to the picture) to `argb`.
    void Fill(PixelRect rect, uint32_t argb);
    // Lays a solid colour over `rect`: a white picture tinted.
    void FillTinted(PixelRect rect, PixelTint tint);
    // Lays `source` of `image` over the picture with its top-left corner at (x, y), at its own size. With the
    // image's `runs`, what is see-through is skipped and what is opaque copied.
    void Blit(const PixelImage& image, PixelRect source, int x, int y, PixelTint tint, const PixelRuns* runs = nullptr);
    // Lays `source` of `image` over `dest`, stretched to it with bilinear filtering. `source` must lie inside the
    // image; `dest` may reach past the picture's edges, which only crop it.
    void BlitScaled(const PixelImage& image, PixelRect source, PixelRect dest, PixelTint tint);

    // Lays `source` of `image` over `dest`'s size turned `degrees` clockwise about `centre` (from `dest`'s corner),
    // the way SDL's software renderer turns a picture: stretched first when it must be, then turned with its own
    // bilinear filter into a picture just big enough for it (whole quarter turns only move pixels), and that laid
    // down. Mirroring is for whole quarter turns only (none included); other mirrored turns draw nothing.
    void BlitTurned(const PixelImage& image, PixelRect source, PixelRect dest, float centreX, float centreY,
                    double degrees, bool flipX, bool flipY, PixelTint tint);

    // One column or row of a stretch: the two source pixels it mixes and the weight (0..128) of the second.
    struct Tap {
        int first = 0, second = 0, weight = 0;
    };
    // The taps of the `count` destination pixels from `from` on, when `sourceLength` pixels are stretched over
    // `destLength`.
    static void Taps(int sourceLength, int destLength, int from, int count, Tap* out);

private:
    uint32_t* Row(int y) { return _pixels + static_cast<std::ptrdiff_t>(y) * _pitch; }

    uint32_t* _pixels;
    int _width, _height, _pitch;
    std::vector<Tap> _columns;
    std::vector<uint32_t> _stretched, _turned; // scratch of turned drawings, kept between them
};

} // namespace Aeon
