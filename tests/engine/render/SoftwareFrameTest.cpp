#include <gtest/gtest.h>

#include <fstream>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Screen.h"
#include "engine/render/SoftwareRenderer.h"
#include "tests/engine/render/RenderFixture.h"
#include "tests/support/engine/TempDirectory.h"

namespace Aeon {
namespace {

// Whole frames of the offscreen renderer: the background fill it leaves out or does, and the stretched drawings it
// keeps from one frame to the next.
class SoftwareFrameTest : public ::testing::Test {
protected:
    Testing::TempDirectory folder;
    SoftwareRenderer renderer{folder.Path()};

    void SetUp() override { ASSERT_TRUE(renderer.Ok()) << renderer.Error(); }

    // A picture written into the resources folder, rasterized at its own size.
    std::shared_ptr<Texture> Picture(const std::string& name, const std::string& svg) {
        std::ofstream(folder.Path() / name, std::ios::binary | std::ios::trunc) << svg;
        auto t = renderer.GetTexture(name);
        renderer.EnsureRaster(*t, 1);
        return t;
    }
    static std::string Square(const char* fill) {
        return std::string(R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100">)") +
               R"(<rect width="100" height="100" fill=")" + fill + R"("/></svg>)";
    }
    void Frame(Color clear, std::initializer_list<Quad> quads) {
        renderer.BeginFrame(clear);
        for (const Quad& q : quads)
            renderer.DrawQuad(q);
        renderer.EndFrame();
    }
    static Quad Over(const Texture* t, RectF dest, Color color = Color::White()) {
        Quad q;
        q.texture = t;
        q.dest = dest;
        q.color = color;
        return q;
    }
    // The pixels of a canvas row (top-down), left to right.
    std::vector<Color32> Row(int topDownY, int x0, int x1) {
        std::vector<Color32> out;
        for (int x = x0; x < x1; ++x)
            out.push_back(renderer.PixelAt(x, Screen::Height - 1 - topDownY));
        return out;
    }
};

const Color Blue{0, 0, 1, 1};
const Color32 BluePixel{0, 0, 255, 255}, RedPixel{255, 0, 0, 255};
const RectF WholeCanvas{0, 0, Screen::Width, Screen::Height};

TEST_F(SoftwareFrameTest, TheBackgroundIsFilledWhereverTheFirstDrawingLeavesAnythingToShowThrough) {
    auto red = Picture("red.svg", Square("#ff0000"));
    auto redEverywhere = [&] {
        Frame({1, 0, 0, 1}, {});
        ASSERT_EQ(renderer.PixelAt(0, 0), RedPixel) << "a frame with nothing drawn is its background";
    };

    redEverywhere();
    Frame(Blue, {Over(red.get(), WholeCanvas)});
    EXPECT_EQ(renderer.PixelAt(0, 0), RedPixel);
    EXPECT_EQ(renderer.PixelAt(Screen::Width - 1, Screen::Height - 1), RedPixel);

    // Each of these leaves some of the canvas to the background, which must be this frame's, not the last one's.
    struct Gap {
        const char* what;
        Quad first;
        int x, y; // where the background shows (canvas pixels, y up)
    };
    Quad turned = Over(red.get(), {300, 600, 100, 100});
    turned.rotation = 45;
    const Gap gaps[] = {
        {"one column short on the left", Over(red.get(), {1, 0, Screen::Width, Screen::Height}), 0, 640},
        {"less than a row short at the bottom", Over(red.get(), {0, 0, Screen::Width, Screen::Height - 0.5f}), 360, 0},
        {"a turned drawing first", turned, 5, 5},
        {"a solid rectangle that does not cover", Over(nullptr, {0, 0, 100, 100}, {0, 1, 0, 1}), 360, 640},
    };
    for (const Gap& g : gaps) {
        redEverywhere();
        Frame(Blue, {g.first});
        EXPECT_EQ(renderer.PixelAt(g.x, g.y), BluePixel) << g.what;
    }

    // Half see-through over the whole canvas: the background shows through it.
    redEverywhere();
    Frame(Blue, {Over(red.get(), WholeCanvas, {1, 1, 1, 0.5f})});
    const Color32 mixed = renderer.PixelAt(360, 640);
    EXPECT_NEAR(mixed.r, 128, 2);
    EXPECT_NEAR(mixed.b, 127, 2);
}

TEST_F(SoftwareFrameTest, AStretchedDrawingIsKeptWhileItsSizeHoldsAndDrawnTheSameFromIt) {
    // Blue left half, green right half: the filter's work shows along the seam.
    auto halves = Picture("halves.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="32">
        <rect width="32" height="32" fill="#0000ff"/><rect x="32" width="32" height="32" fill="#00ff00"/></svg>)");
    const Quad steady = Over(halves.get(), {10.5f, 20, 301, 203}, {1, 1, 1, 0.8f});
    const int bytes = 301 * 203 * 4;

    Frame(Blue, {steady});
    EXPECT_EQ(renderer.StretchedBytes(), 0u) << "drawn once, it is not kept yet";
    const auto first = Row(100, 0, 330);
    for (int frame = 0; frame < 3; ++frame) {
        Frame(Blue, {steady});
        EXPECT_EQ(renderer.StretchedBytes(), static_cast<size_t>(bytes));
        EXPECT_EQ(Row(100, 0, 330), first) << "drawn from what was kept, frame " << frame;
    }

    // A drawing that grows every frame is never kept.
    for (int frame = 0; frame < 5; ++frame) {
        Frame(Blue, {steady, Over(halves.get(), {400, 400, 100.0f + 3 * frame, 100})});
        EXPECT_EQ(renderer.StretchedBytes(), static_cast<size_t>(bytes));
    }

    // Once it is no longer drawn, it is let go within some seconds of frames, not at once.
    for (int frame = 0; frame < 200; ++frame)
        Frame(Blue, {});
    EXPECT_EQ(renderer.StretchedBytes(), static_cast<size_t>(bytes));
    for (int frame = 0; frame < 200; ++frame)
        Frame(Blue, {});
    EXPECT_EQ(renderer.StretchedBytes(), 0u);
}

TEST_F(SoftwareFrameTest, KeptStretchesStayWithinTheirBudgetByLettingGoOfTheLongestUndrawn) {
    auto red = Picture("red.svg", Square("#ff0000"));
    // Drawings far bigger than the canvas, as a picture scrolled mostly out of view is: each is kept whole.
    const Quad first = Over(red.get(), {-1000, -1000, 3000, 3000}),
               second = Over(red.get(), {-1000, -1000, 3000, 2100});
    const size_t firstBytes = 3000u * 3000u * 4u, secondBytes = 3000u * 2100u * 4u;
    ASSERT_GT(firstBytes + secondBytes, SoftwareRenderer::StretchedBudget);
    for (int frame = 0; frame < 3; ++frame)
        Frame(Blue, {first});
    ASSERT_EQ(renderer.StretchedBytes(), firstBytes);
    // Both in one frame: the second does not push out the first, which this frame has drawn.
    for (int frame = 0; frame < 3; ++frame)
        Frame(Blue, {first, second});
    EXPECT_EQ(renderer.StretchedBytes(), firstBytes);
    EXPECT_EQ(renderer.PixelAt(360, 640), RedPixel);
    // The second alone: the first, now undrawn, makes room for it.
    for (int frame = 0; frame < 3; ++frame)
        Frame(Blue, {second});
    EXPECT_EQ(renderer.StretchedBytes(), secondBytes);
    EXPECT_EQ(renderer.PixelAt(360, 640), RedPixel);
}

TEST_F(SoftwareFrameTest, APictureDrawnAgainIsNotShownFromTheStretchOfItsOldRaster) {
    auto picture = Picture("changing.svg", Square("#ff0000"));
    // Its top-left part, the same raster pixels before and after: only the raster itself tells the two apart.
    Quad q = Over(picture.get(), {0, 0, 300, 300});
    q.source = {0, 0, 50, 50};
    for (int frame = 0; frame < 3; ++frame)
        Frame(Blue, {q});
    ASSERT_GT(renderer.StretchedBytes(), 0u);
    ASSERT_EQ(renderer.PixelAt(150, Screen::Height - 150), RedPixel);

    // The file changes and a bigger drawing rasterizes it again: the same quad now shows the new pixels.
    std::ofstream(folder.Path() / "changing.svg", std::ios::binary | std::ios::trunc) << Square("#00ff00");
    renderer.EnsureRaster(*picture, 2);
    ASSERT_EQ(picture->PixelWidth(), 200);
    for (int frame = 0; frame < 3; ++frame) {
        Frame(Blue, {q});
        EXPECT_EQ(renderer.PixelAt(150, Screen::Height - 150), (Color32{0, 255, 0, 255})) << "frame " << frame;
    }
}

} // namespace
} // namespace Aeon
