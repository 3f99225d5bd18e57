#include <gtest/gtest.h>

#include "engine/render/Letterbox.h"
#include "engine/render/Screen.h"

namespace Aeon {
namespace {

TEST(Letterbox, FitsTheCanvasIntoAnyWindowShape) {
    struct Case {
        float windowW, windowH;
        float scale, offsetX, offsetY;
    };
    const Case cases[] = {
        {450, 800, 0.625f, 0, 0},        // the default window: the canvas exactly
        {900, 800, 0.625f, 225, 0},      // too wide: bars left and right
        {450, 1000, 0.625f, 0, 100},     // too tall: bars above and below
        {1440, 2560, 2.0f, 0, 0},        // a large phone
        {1280, 720, 0.5625f, 437.5f, 0}, // a landscape monitor
    };
    for (const Case& c : cases) {
        const Letterbox l = Letterbox::Fit(c.windowW, c.windowH, Screen::Width, Screen::Height);
        EXPECT_FLOAT_EQ(l.scale, c.scale) << c.windowW << "x" << c.windowH;
        EXPECT_FLOAT_EQ(l.offsetX, c.offsetX) << c.windowW << "x" << c.windowH;
        EXPECT_FLOAT_EQ(l.offsetY, c.offsetY) << c.windowW << "x" << c.windowH;
        // The canvas corners land on the viewport's corners, with the screen's y axis pointing up.
        const Vec2 topLeft = l.ScreenToWindow({0, Screen::Height});
        EXPECT_FLOAT_EQ(topLeft.x, c.offsetX);
        EXPECT_FLOAT_EQ(topLeft.y, c.offsetY);
        const Vec2 bottomRight = l.ScreenToWindow({Screen::Width, 0});
        EXPECT_FLOAT_EQ(bottomRight.x, c.windowW - c.offsetX);
        EXPECT_FLOAT_EQ(bottomRight.y, c.windowH - c.offsetY);
    }
}

TEST(Letterbox, WindowPointsMapToScreenPointsAndBack) {
    const Letterbox l = Letterbox::Fit(900, 800, Screen::Width, Screen::Height);
    // The window's middle is the screen's middle.
    const Vec2 mid = l.WindowToScreen({450, 400});
    EXPECT_FLOAT_EQ(mid.x, 360);
    EXPECT_FLOAT_EQ(mid.y, 640);
    // A click near the top-left corner of the canvas is near the screen's top-left (high y).
    const Vec2 p = l.WindowToScreen({225 + 62.5f, 125});
    EXPECT_FLOAT_EQ(p.x, 100);
    EXPECT_FLOAT_EQ(p.y, 1080);
    const Vec2 back = l.ScreenToWindow(p);
    EXPECT_FLOAT_EQ(back.x, 287.5f);
    EXPECT_FLOAT_EQ(back.y, 125);
    // The bars are outside the canvas.
    EXPECT_FALSE(l.InsideCanvas({100, 400}));
    EXPECT_TRUE(l.InsideCanvas({450, 400}));
    EXPECT_LT(l.WindowToScreen({100, 400}).x, 0);
}

} // namespace
} // namespace Aeon
