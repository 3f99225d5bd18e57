/*
 * Checks how much of a picture an Image shows and which draws that leads to. The first tests call
 * the fill geometry directly, with rectangles and polygons and no engine. The fixture's tests
 * build a canvas from JSON, run frames, and read the draws that a recording NullRenderer
 * collected. Layout coordinates run upwards from the bottom, while recorded draws and picture
 * fractions run downwards from the top, so the expected values convert between the two.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/render/NullRenderer.h"
#include "engine/ui/Image.h"
#include "tests/support/engine/TestScreen.h"

namespace Aeon {
namespace {

// Shoelace formula: the cross products of neighbouring corners add up to twice the signed area,
// and the absolute value makes the winding irrelevant. For (0,0), (0,50), (50,50), (50,0) the sum
// is -5000 and the area 2500. The modulo closes the outline, and no points give 0.
float PolygonArea(const Vec2* p, int n) {
    float twice = 0;
    for (int i = 0; i < n; ++i) {
        const Vec2 a = p[i], b = p[(i + 1) % n];
        twice += a.x * b.y - b.x * a.y;
    }
    return std::fabs(twice) * 0.5f;
}

TEST(ImageFill, HorizontalAndVerticalFillsShowTheirShareFromTheOrigin) {
    struct Case {
        Image::FillMethod method;
        int origin;
        float amount;
        RectF shown, uv; // uv: fractions of the picture from its top-left corner
    };
    const RectF local{0, 0, 200, 100};
    // The lowest 30 of 100 units are the picture's rows from 0.7 to 1, since its fractions count
    // from the top.
    const Case cases[] = {
        {Image::FillMethod::Horizontal, 0, 0.25f, {0, 0, 50, 100}, {0, 0, 0.25f, 1}},
        {Image::FillMethod::Horizontal, 1, 0.25f, {150, 0, 50, 100}, {0.75f, 0, 0.25f, 1}},
        {Image::FillMethod::Vertical, 0, 0.3f, {0, 0, 200, 30}, {0, 0.7f, 1, 0.3f}}, // the picture's bottom rows
        {Image::FillMethod::Vertical, 1, 0.3f, {0, 70, 200, 30}, {0, 0, 1, 0.3f}},
        {Image::FillMethod::Horizontal, 0, 1.7f, {0, 0, 200, 100}, {0, 0, 1, 1}}, // clamped
        {Image::FillMethod::Horizontal, 0, -1, {0, 0, 0, 100}, {0, 0, 0, 1}},
    };
    for (const Case& c : cases) {
        RectF shown, uv;
        Image::LinearFill(local, c.method, c.origin, c.amount, shown, uv);
        EXPECT_NEAR(shown.x, c.shown.x, 1e-4);
        EXPECT_NEAR(shown.y, c.shown.y, 1e-4);
        EXPECT_NEAR(shown.w, c.shown.w, 1e-4);
        EXPECT_NEAR(shown.h, c.shown.h, 1e-4);
        EXPECT_NEAR(uv.x, c.uv.x, 1e-4);
        EXPECT_NEAR(uv.y, c.uv.y, 1e-4);
        EXPECT_NEAR(uv.w, c.uv.w, 1e-4);
        EXPECT_NEAR(uv.h, c.uv.h, 1e-4);
    }
}

TEST(ImageFill, RadialFillSweepsFromItsOrigin) {
    const RectF square{-50, -50, 100, 100};
    // Room for the widest sweep: the centre, a start in the middle of an edge, four corners and
    // the end make seven points.
    Vec2 p[8];
    // On a square, every eighth of a turn is an eighth of the area.
    for (float amount : {0.125f, 0.25f, 0.5f, 0.625f, 0.75f, 1.0f}) {
        const int n = Image::RadialFill(square, 2, amount, true, p);
        EXPECT_NEAR(PolygonArea(p, n), 10000 * amount, 1e-1) << amount;
    }
    EXPECT_EQ(Image::RadialFill(square, 0, 0, true, p), 0);

    // A quarter from the top, clockwise: the top-right quarter.
    int n = Image::RadialFill(square, 2, 0.25f, true, p);
    // The array still holds points of earlier sweeps, so the count has to be right before the
    // points mean anything.
    ASSERT_EQ(n, 4);
    EXPECT_NEAR(p[1].x, 0, 1e-3);
    EXPECT_NEAR(p[1].y, 50, 1e-3);
    EXPECT_NEAR(p[2].x, 50, 1e-3);
    EXPECT_NEAR(p[2].y, 50, 1e-3);
    EXPECT_NEAR(p[3].x, 50, 1e-3);
    EXPECT_NEAR(p[3].y, 0, 1e-3);
    // Counter-clockwise from the bottom: the lower-right quarter.
    n = Image::RadialFill(square, 0, 0.25f, false, p);
    ASSERT_EQ(n, 4);
    EXPECT_NEAR(p[2].x, 50, 1e-3);
    EXPECT_NEAR(p[2].y, -50, 1e-3);
    EXPECT_NEAR(p[3].y, 0, 1e-3);
}

class ImageDrawTest : public ::testing::Test {
protected:
    // The order matters: the screen is built on the runtime, and the renderer reference is taken
    // from the screen.
    Testing::EngineTestRuntime rt;
    Testing::TestScreen screen{rt};
    NullRenderer& null = *screen.Null();
    std::string panel = (std::filesystem::path(__FILE__).parent_path() / "data" / "panel.svg").string();

    void SetUp() override {
        null.SetRecording(true);
        rt.NewScene();
    }
    // The fields text is pasted into the JSON as it stands, so it must be a complete object.
    Image& AddImage(const std::string& fields, Vec2 size) {
        SceneObject& root = rt.AddFromJson(R"({"name": "UI", "components": [{"type": "RectTransform"},
            {"type": "Canvas"}], "children": [{"name": "Image", "components": [
            {"type": "RectTransform", "fields": {"_sizeDelta": [)" +
                                           std::to_string(size.x) + "," + std::to_string(size.y) +
                                           R"(]}}, {"type": "Image", "fields": )" + fields + "}]}]}");
        return *root.Child(0)->GetComponent<Image>();
    }
};

TEST_F(ImageDrawTest, SlicedPanelsKeepTheirBordersAndStretchTheMiddle) {
    AddImage(R"({"_sprite": {"asset": ")" + panel +
                 R"("}, "_type": 1, "_border": {"left": 10, "right": 10, "top": 10, "bottom": 10}})",
             {300, 100});
    rt.Frames(1);
    const auto& r = null.Records();
    // Three columns by three rows. The indexing below relies on this count.
    ASSERT_EQ(r.size(), 9u);
    // Bottom row first, left to right; the panel spans x 210..510, y 590..690 on the screen.
    EXPECT_FLOAT_EQ(r[0].dest.w, 10);
    EXPECT_FLOAT_EQ(r[0].dest.h, 10);
    EXPECT_FLOAT_EQ(r[0].dest.x, 210);
    // The bottom row spans 590 to 600 from below; its upper edge, measured from the top of the
    // 1280 high screen, is 1280 - 600 = 680.
    EXPECT_FLOAT_EQ(r[0].dest.y, 1280 - 600);
    EXPECT_FLOAT_EQ(r[1].dest.w, 280) << "the middle stretches";
    EXPECT_FLOAT_EQ(r[4].dest.h, 80);
    EXPECT_FLOAT_EQ(r[8].dest.x, 500);
    EXPECT_FLOAT_EQ(r[8].dest.y, 1280 - 690);
}

TEST_F(ImageDrawTest, FilledImagesDrawTheirShare) {
    Image& bar = AddImage(R"({"_type": 3, "_fillMethod": 0, "_fillAmount": 0.4})", {500, 20});
    rt.Frames(1);
    ASSERT_EQ(null.Records().size(), 1u);
    EXPECT_FLOAT_EQ(null.Records()[0].dest.w, 200);
    // The bar is centred on a 720 wide screen, so it starts at (720 - 500) / 2 = 110, and 0.4 of
    // 500 is 200.
    EXPECT_FLOAT_EQ(null.Records()[0].dest.x, 110);

    bar.SetFillAmount(0);
    rt.Frames(1);
    // The records cover the latest frame alone, and an empty fill draws nothing at all.
    EXPECT_TRUE(null.Records().empty());

    bar.SetFillMethod(Image::FillMethod::Radial360);
    bar.SetFillAmount(0.5f);
    rt.Frames(1);
    ASSERT_EQ(null.Records().size(), 1u);
    // A radial share is generally no rectangle, so it arrives as triangles in a single draw.
    EXPECT_TRUE(null.Records()[0].triangles);
}

} // namespace
} // namespace Aeon
