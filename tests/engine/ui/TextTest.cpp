/*
 * Draws Text components through the software renderer and checks the glyphs, the kept texture, the
 * fitted font size and the line breaks. A test builds a one-label canvas from JSON, runs a frame
 * so that the label has a texture, then reads the texture's size, the drawn font size or the
 * screen's pixels. Changes made through setters are also read after another frame.
 */
#include <gtest/gtest.h>

#include "engine/render/SoftwareRenderer.h"
#include "engine/ui/Text.h"
#include "tests/support/engine/TestScreen.h"

namespace Aeon {
namespace {

class TextTest : public ::testing::Test {
protected:
    // The screen is built on rt, so rt is declared first: members are destroyed in reverse order,
    // and the screen goes before the runtime.
    Testing::EngineTestRuntime rt;
    SoftwareRenderer* software = nullptr;
    std::unique_ptr<Testing::TestScreen> screen;

    void SetUp() override {
        screen = Testing::TestScreen::Software(rt);
        software = screen->Software();
        // A fatal failure in SetUp makes gtest skip the test body, so the tests use software
        // without checking it again.
        ASSERT_NE(software, nullptr);
        rt.NewScene();
    }

    // The label is spliced together as JSON text, so fields must be a complete object, braces
    // included. Label is the sole child of the canvas object, which is why Child(0) finds it.
    Text& AddText(const std::string& fields, Vec2 size) {
        SceneObject& root = rt.AddFromJson(R"({"name": "UI", "components": [{"type": "RectTransform"},
            {"type": "Canvas"}], "children": [{"name": "Label", "components": [
            {"type": "RectTransform", "fields": {"_sizeDelta": [)" +
                                           std::to_string(size.x) + "," + std::to_string(size.y) +
                                           R"(]}}, {"type": "Text", "fields": )" + fields + "}]}]}");
        return *root.Child(0)->GetComponent<Text>();
    }

    // Pixels of the text's rectangle that are not the black background.
    int InkInside(RectF r) {
        int ink = 0;
        // Edges are cut to whole pixels and the far edge is left out: {60, 590, 600, 100} covers x
        // 60 to 659 and y 590 to 689.
        for (int y = static_cast<int>(r.y); y < static_cast<int>(r.YMax()); ++y) {
            for (int x = static_cast<int>(r.x); x < static_cast<int>(r.XMax()); ++x) {
                const Color32 c = software->PixelAt(x, y);
                // Red alone decides and must exceed 128, so faint edge pixels do not count and the
                // text needs a strong red, as white has.
                ink += c.r > 128 ? 1 : 0;
            }
        }
        return ink;
    }
};

TEST_F(TextTest, CyrillicIsDrawnWithRealGlyphs) {
    const std::string words = "Уровень 5: Викинги";
    EXPECT_TRUE(software->Fonts().ProvidesAll(false, words));
    EXPECT_TRUE(software->Fonts().ProvidesAll(true, words));
    EXPECT_FALSE(software->Fonts().ProvidesAll(false, "漢字")) << "the check can fail";

    Text& text = AddText(R"({"_text": ")" + words + R"(", "_fontSize": 40, "_color": [1, 1, 1, 1],
                            "_alignment": 4, "_wrap": false})",
                         {600, 100});
    rt.Frames(1);
    ASSERT_NE(text.DrawnTexture(), nullptr);
    EXPECT_GT(text.DrawnTexture()->PixelWidth(), 250);
    EXPECT_GE(text.DrawnTexture()->PixelHeight(), 40);
    // Centred in its rectangle (60..660, 590..690), and there is ink there.
    EXPECT_GT(InkInside({60, 590, 600, 100}), 1500);
    EXPECT_EQ(InkInside({0, 700, 720, 100}), 0);
}

TEST_F(TextTest, TheRasterIsKeptUntilTheTextOrItsSizeChanges) {
    Text& text = AddText(R"({"_text": "1.5K", "_fontSize": 30, "_color": [1, 1, 1, 1]})", {300, 60});
    rt.Frames(1);
    const Texture* first = text.DrawnTexture();
    ASSERT_NE(first, nullptr);
    text.SetColor({1, 0, 0, 1});
    text.GetTransform().SetLocalScale({1.2f, 1.2f, 1}); // a pop tween scales, it does not re-rasterize
    rt.Frames(3);
    EXPECT_EQ(text.DrawnTexture(), first);
    text.SetText("1.6K");
    rt.Frames(1);
    // The old pointer is only compared, not read, because the text may have let go of that texture
    // by now.
    EXPECT_NE(text.DrawnTexture(), first);
    const int width = text.DrawnTexture()->PixelWidth();
    text.SetFontSize(60);
    rt.Frames(1);
    // Going from 30 to 60 should about double the width, and the lower bound leaves room for
    // rounding: a width of 61 asks for more than 61 * 3 / 2 = 91.
    EXPECT_GT(text.DrawnTexture()->PixelWidth(), width * 3 / 2);
}

TEST_F(TextTest, BestFitShrinksTheTextToItsRectangle) {
    Text& text = AddText(R"({"_text": "Civilization unlocked", "_fontSize": 60, "_wrap": false,
                            "_bestFit": true, "_minFontSize": 10, "_maxFontSize": 60})",
                         {200, 80});
    rt.Frames(1);
    ASSERT_NE(text.DrawnTexture(), nullptr);
    EXPECT_LT(text.DrawnFontSize(), 60);
    EXPECT_GE(text.DrawnFontSize(), 10);
    EXPECT_LE(text.DrawnTexture()->PixelWidth(), 200);
    // A short text fits at the largest size.
    text.SetText("OK");
    rt.Frames(1);
    // The size climbs back after the shrink above, so an earlier fit does not cap a later one.
    EXPECT_EQ(text.DrawnFontSize(), 60);
}

TEST_F(TextTest, WrappedBestFitShrinksUntilTheLongestWordFitsOnOneLine) {
    // A button's caption of two words, the second too long for the button at the largest size: a fit that only
    // counts lines would cut that word in the middle.
    const std::string caption = "Политика конфиденциальности";
    Text& text = AddText(R"({"_text": ")" + caption + R"(", "_fontSize": 26, "_bold": true, "_wrap": true,
                            "_bestFit": true, "_minFontSize": 12, "_maxFontSize": 26})",
                         {236, 82});
    rt.Frames(1);
    ASSERT_NE(text.DrawnTexture(), nullptr);
    TextStyle oneLine;
    oneLine.bold = true;
    oneLine.pixelSize = text.DrawnFontSize();
    // The extra half pixel over the width of 236 allows for a fractional measurement.
    EXPECT_LE(software->MeasureText("конфиденциальности", oneLine).x, 236.5f) << "size " << text.DrawnFontSize();
    oneLine.pixelSize = 26;
    EXPECT_GT(software->MeasureText("конфиденциальности", oneLine).x, 236.5f) << "the case shows the fault";
    EXPECT_LE(text.DrawnTexture()->PixelHeight(), 82);
    // Short words keep the largest size that fits their lines.
    text.SetText("Privacy Policy");
    rt.Frames(1);
    EXPECT_EQ(text.DrawnFontSize(), 26);
}

TEST_F(TextTest, WrappedTextBreaksIntoLinesInsideTheRectangle) {
    Text& text = AddText(R"({"_text": "Humans walk to the town hall and every trip pays resources",
                            "_fontSize": 28, "_wrap": true})",
                         {250, 400});
    rt.Frames(1);
    ASSERT_NE(text.DrawnTexture(), nullptr);
    EXPECT_LE(text.DrawnTexture()->PixelWidth(), 250);
    EXPECT_GE(text.DrawnTexture()->PixelHeight(), 28 * 3) << "at least three lines";
}

} // namespace
} // namespace Aeon
