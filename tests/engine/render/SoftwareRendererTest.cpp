/*
 * Draws small scenes with the software renderer and reads pixels back to check world sprites,
 * screen elements, skeletons and particles. Both fixtures build an engine runtime first, attach a
 * software screen to it in SetUp, and keep a raw pointer to the renderer for the checks. A test
 * fills the scene, runs at least one frame so there is a picture, then compares pixels with
 * colours worked out from the camera. World points map to pixels as 360 + x * 128 and 640 + y *
 * 128 on a 720 by 1280 frame, with y counted from the bottom edge.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <vector>

#include "engine/fx/ParticleEmitter.h"
#include "engine/render/ImageFiles.h"
#include "engine/render/SkeletonRenderer.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "tests/engine/render/RenderFixture.h"
#include "tests/support/engine/TempDirectory.h"
#include "tests/support/engine/TestScreen.h"

namespace Aeon {
namespace {

using Testing::AddCamera;
using Testing::AddSprite;
using Testing::TestImage;

// Close enough for filtered edges and rounding of blended colours.
::testing::AssertionResult Near(Color32 got, Color32 want, int tolerance = 6) {
    // A channel passes when it differs by exactly the tolerance: with 6, 249 matches 255 but 248
    // does not.
    auto off = [&](int a, int b) { return std::abs(a - b) > tolerance; };
    // Alpha is left out of the comparison, so the fourth number of a wanted colour has no effect
    // on the result.
    if (off(got.r, want.r) || off(got.g, want.g) || off(got.b, want.b))
        return ::testing::AssertionFailure()
               << "got (" << int(got.r) << ", " << int(got.g) << ", " << int(got.b) << ") want (" << int(want.r) << ", "
               << int(want.g) << ", " << int(want.b) << ")";
    return ::testing::AssertionSuccess();
}

class SoftwareRendererTest : public ::testing::Test {
protected:
    // Declared first because scene is initialised from it and screen is built on it. Members die
    // in reverse order, so the screen goes before the runtime.
    Testing::EngineTestRuntime rt;
    // Borrowed from screen in SetUp and not deleted here.
    SoftwareRenderer* software = nullptr;
    std::unique_ptr<Testing::TestScreen> screen;
    Scene& scene = rt.NewScene();

    void SetUp() override {
        screen = Testing::TestScreen::Software(rt);
        software = screen->Software();
        // A fatal assertion in SetUp keeps the test body from running with a null renderer.
        ASSERT_NE(software, nullptr);
    }
};

TEST_F(SoftwareRendererTest, DrawsTheWorldAndTheScreenWherePixelsCanBeChecked) {
    AddCamera(scene, {0, 0, -10}, 5, {0.2f, 0.4f, 0.6f, 1}); // 128 px per unit, centre (360, 640)
    SceneObject& world = scene.CreateRoot("World");
    // Two units wide is 256 px, so the square covers x from 232 to 488 around the centre.
    AddSprite(world, "Red", TestImage("red_square.svg"), {0, 0, 0}, {2, 2});
    // Blue left half, green right half: as drawn, mirrored, and turned a quarter counter-clockwise.
    AddSprite(world, "Halves", TestImage("halves.svg"), {0, 3, 0}, {2, 1});
    // At y -3 the sprite's centre is at pixel row 640 - 384 = 256, the row the mirrored checks
    // read.
    AddSprite(world, "Mirrored", TestImage("halves.svg"), {0, -3, 0}, {2, 1}).SetFlipX(true);
    // The centre lands at x 360 - 281.6, about 78. Turned, the sprite is 128 px wide and 256 px
    // tall, covering rows 512 to 768, so rows 580 and 700 fall in different halves.
    AddSprite(world, "Turned", TestImage("halves.svg"), {-2.2f, 0, 0}, {2, 1}).GetTransform().SetLocalRotationZ(90);
    // A see-through black sprite over the background halves it.
    AddSprite(world, "Shade", TestImage("red_square.svg"), {2, 3, 0}, {1, 1}, {0, 0, 0, 0.5f});
    // Anchors and pivot at zero pin the element to the lower-left corner, so its 100 by 50 size
    // covers x 0 to 100 and y 0 to 50 in pixels.
    rt.AddFromJson(R"({"name": "UI", "components": [{"type": "RectTransform"}, {"type": "Canvas"}],
      "children": [{"name": "Corner", "components": [
        {"type": "RectTransform", "fields": {"_anchorMin": [0, 0], "_anchorMax": [0, 0], "_pivot": [0, 0],
                                             "_sizeDelta": [100, 50]}},
        {"type": "Image", "fields": {"_color": [1, 1, 0, 1]}}]}]})");
    rt.Frames(1);

    // The camera's clear colour in bytes: 0.2 * 255 = 51, 0.4 * 255 = 102, 0.6 * 255 = 153.
    const Color32 background{51, 102, 153, 255};
    EXPECT_TRUE(Near(software->PixelAt(10, 1270), background));
    EXPECT_TRUE(Near(software->PixelAt(360, 640), {255, 0, 0, 255}));
    // Pixel 500 is 12 px past the edge at 488, far enough to stay clear of edge filtering.
    EXPECT_TRUE(Near(software->PixelAt(360 + 140, 640), background)) << "the red square ends at 128 px";
    EXPECT_TRUE(Near(software->PixelAt(300, 1024), {0, 0, 255, 255}));
    EXPECT_TRUE(Near(software->PixelAt(420, 1024), {0, 255, 0, 255}));
    EXPECT_TRUE(Near(software->PixelAt(300, 256), {0, 255, 0, 255})) << "mirrored";
    EXPECT_TRUE(Near(software->PixelAt(420, 256), {0, 0, 255, 255})) << "mirrored";
    EXPECT_TRUE(Near(software->PixelAt(78, 580), {0, 0, 255, 255})) << "turned: the left half is now below";
    EXPECT_TRUE(Near(software->PixelAt(78, 700), {0, 255, 0, 255})) << "turned: the right half is now above";
    // The shade is centred at (360 + 256, 640 + 384). Half of (51, 102, 153) is (25.5, 51, 76.5),
    // which rounds to the wanted colour.
    EXPECT_TRUE(Near(software->PixelAt(616, 1024), {26, 51, 77, 255}));
    EXPECT_TRUE(Near(software->PixelAt(50, 25), {255, 255, 0, 255})) << "the screen element at the lower-left corner";
    EXPECT_TRUE(Near(software->PixelAt(150, 25), background));

    // What was drawn is what the PNG holds.
    Testing::TempDirectory dir;
    std::string error;
    const auto file = dir.Path() / "frame.png";
    ASSERT_TRUE(software->SavePng(file, error)) << error;
    SDL_Surface* png = IMG_Load(file.string().c_str());
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(png->w, 720);
    EXPECT_EQ(png->h, 1280);
    // RGBA32 fixes the byte order as red, green, blue, alpha on any platform, so the bytes can be
    // read by index whatever format the PNG loaded as.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(png, SDL_PIXELFORMAT_RGBA32, 0);
    // Image rows run from the top down while PixelAt counts from the bottom, so y 640 is row 1280
    // - 1 - 640 = 639. Rows are stepped by pitch, which is in bytes and may include padding.
    const auto* px = static_cast<const uint8_t*>(rgba->pixels) + (1280 - 1 - 640) * rgba->pitch + 360 * 4;
    EXPECT_TRUE(Near({px[0], px[1], px[2], px[3]}, {255, 0, 0, 255}));
    // The conversion made a second surface, so both have to be freed.
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(png);
    // Saving does not create the missing folder; it returns false and names the path in the error
    // text.
    EXPECT_FALSE(software->SavePng(dir.Path() / "no-such-folder" / "x.png", error));
    EXPECT_NE(error.find("no-such-folder"), std::string::npos) << error;
}

TEST_F(SoftwareRendererTest, AMissingImageIsOneWarningAndAMagentaPlaceholder) {
    AddCamera(scene, {0, 0, -10}, 5);
    // Two sprites under separate roots share one lost path, which shows that the warning belongs
    // to the path and not to the object using it.
    AddSprite(scene.CreateRoot("World"), "Lost", "Art/NoSuchImage.svg", {0, 0, 0}, {1, 1});
    AddSprite(scene.CreateRoot("World2"), "LostToo", "Art/NoSuchImage.svg", {2, 0, 0}, {1, 1});
    // A 9-sliced screen panel with the same lost picture shows the placeholder too.
    rt.AddFromJson(R"({"name": "UI", "components": [{"type": "RectTransform"}, {"type": "Canvas"}],
      "children": [{"name": "Panel", "components": [
        {"type": "RectTransform", "fields": {"_anchorMin": [0, 0], "_anchorMax": [0, 0], "_pivot": [0, 0]}},
        {"type": "Image", "fields": {"_sprite": {"asset": "Art/NoSuchImage.svg"}, "_type": 1,
                                     "_border": {"left": 10, "right": 10, "top": 10, "bottom": 10}}}]}]})");
    // Several frames give a warning repeated per draw the chance to show up in the count below.
    rt.Frames(5);
    EXPECT_TRUE(Near(software->PixelAt(50, 50), {255, 0, 255, 255}));
    EXPECT_TRUE(Near(software->PixelAt(360, 640), {255, 0, 255, 255}));
    // The second sprite sits 2 units right of centre, which is 256 px.
    EXPECT_TRUE(Near(software->PixelAt(360 + 256, 640), {255, 0, 255, 255}));
    EXPECT_EQ(rt.Logs().Count(LogLevel::Warning), 1);
    EXPECT_TRUE(rt.Logs().Contains(LogLevel::Warning, "Art/NoSuchImage.svg"));
}

TEST_F(SoftwareRendererTest, VectorImagesAreRasterizedAtTheirDrawnSizeOnce) {
    AddCamera(scene, {0, 0, -10}, 5);
    auto& s = AddSprite(scene.CreateRoot("World"), "Sharp", TestImage("red_square.svg"), {0, 0, 0}, {3, 3});
    rt.Frames(3);
    // The same texture handle is read again after each resize, so a new raster has to show through
    // it rather than in a separate texture.
    auto texture = software->GetTexture(TestImage("red_square.svg"));
    EXPECT_NEAR(texture->PixelWidth(), 384, 1) << "3 units at 128 px per unit";
    // Three frames and an extra lookup by path still leave a single texture.
    EXPECT_EQ(software->TextureCount(), 1);
    // Growing a little past the raster re-rasterizes a quarter larger; shrinking keeps the sharper raster.
    s.GetTransform().SetLocalScale({1.1f, 1.1f, 1});
    rt.Frames(1);
    // At scale 1.1 the sprite needs about 422 px, more than the 384 it has. The new width is a
    // quarter over the old raster, 384 * 1.25 = 480, and not a quarter over the needed size.
    EXPECT_NEAR(texture->PixelWidth(), 480, 1);
    s.GetTransform().SetLocalScale({0.5f, 0.5f, 1});
    rt.Frames(1);
    // Half scale needs just 192 px, yet the raster stays at 480.
    EXPECT_NEAR(texture->PixelWidth(), 480, 1);
}

} // namespace
} // namespace Aeon

namespace Aeon {
namespace {

// Shared ground for skeletons and particles: a black background lets Painted tell drawn pixels
// from empty ones by brightness alone. The scene is made in SetUp, after the screen, and tests
// reach it through the engine's active scene.
class SkeletonDrawingTest : public ::testing::Test {
protected:
    Testing::EngineTestRuntime rt;
    SoftwareRenderer* software = nullptr;
    std::unique_ptr<Testing::TestScreen> screen;

    void SetUp() override {
        screen = Testing::TestScreen::Software(rt);
        software = screen->Software();
        ASSERT_NE(software, nullptr);
        rt.NewScene();
        Testing::AddCamera(*rt.Engine().ActiveScene(), {0, 0, -10}, 5, {0, 0, 0, 1}); // 128 px per unit
    }
    // How many pixels of a box around a point are not the black background.
    int Painted(int cx, int cy, int half) {
        int n = 0;
        // Both ends are included, so the box is 2 * half + 1 pixels on a side: half 20 looks at
        // 1681 pixels, half 1 at 9. The caller keeps the box inside the frame.
        for (int y = cy - half; y <= cy + half; ++y)
            for (int x = cx - half; x <= cx + half; ++x) {
                const Color32 c = software->PixelAt(x, y);
                // The channels are summed, so a pixel of (10, 10, 10) still counts as background
                // and (11, 10, 10) as painted.
                n += (c.r + c.g + c.b) > 30 ? 1 : 0;
            }
        return n;
    }
};

TEST_F(SkeletonDrawingTest, ASkeletonIsDrawnFromItsPoseAndFollowsItsTint) {
    rt.AddFromJson(R"({"name": "Human", "transform": {"position": [0, -0.4]}, "components": [
        {"type": "SkeletonAnimation", "fields": {"_skeletonData": {"asset": "Skeletons/human_CroMagnons.json"},
                                                 "_animationName": "gait", "_loop": true}},
        {"type": "SkeletonRenderer"}]})");
    rt.Frames(1);
    // The human stands about 0.8 units (100 px) tall above its feet at (360, 589).
    EXPECT_GT(Painted(360, 640, 20), 200) << "the body is drawn";
    EXPECT_EQ(Painted(100, 1100, 20), 0) << "nothing far from it";

    auto* animation = rt.Engine().ActiveScene()->Find("Human")->GetComponent<Skeletal::SkeletonAnimation>();
    // The tint is changed on the skeleton while the gait keeps playing, so the next frame also
    // shows that animating does not bring the colour back.
    animation->Skeleton().SetColor({1, 1, 1, 0}); // a human is invisible until it is released
    rt.Frames(1);
    EXPECT_EQ(Painted(360, 640, 20), 0);
}

TEST_F(SkeletonDrawingTest, TheBoundsOfAPausedSkeletonFollowItsPlaceAndItsPose) {
    // Bounds are kept while neither the pose nor the place changes; any change of either is seen.
    SceneObject& holder = rt.AddFromJson(R"({"name": "Holder", "children": [{"name": "Human", "components": [
        {"type": "SkeletonAnimation", "fields": {"_skeletonData": {"asset": "Skeletons/human_CroMagnons.json"}}},
        {"type": "SkeletonRenderer"}]}]})");
    rt.Frames(1);
    SceneObject& human = *holder.Find("Human");
    auto* renderer = human.GetComponent<SkeletonRenderer>();
    auto* animation = human.GetComponent<Skeletal::SkeletonAnimation>();
    // With the animation off the pose stands still, so any later difference in the bounds comes
    // from a change made by this test.
    animation->SetEnabled(false);
    RectF before, again, moved, reposed;
    ASSERT_TRUE(renderer->WorldBounds(*software, before));
    ASSERT_TRUE(renderer->WorldBounds(*software, again));
    // Exact equality is right here: nothing changed between the two queries.
    EXPECT_EQ(again, before);

    holder.GetTransform().SetLocalPosition({2, -1, 0}); // the parent moves, not the skeleton's own object
    ASSERT_TRUE(renderer->WorldBounds(*software, moved));
    EXPECT_NEAR(moved.x, before.x + 2, 1e-4);
    EXPECT_NEAR(moved.y, before.y - 1, 1e-4);
    // A plain move shifts the rectangle but must leave its width alone.
    EXPECT_NEAR(moved.w, before.w, 1e-4);

    // The parts are written directly and the renderer is not told, so it has to notice the new
    // pose itself when next asked. No frame runs in between.
    for (auto& part : animation->Skeleton().Parts())
        part.scale = {2, 2};
    ASSERT_TRUE(renderer->WorldBounds(*software, reposed));
    // Asks for more than half as much again instead of an exact doubling, since part positions are
    // left as they were.
    EXPECT_GT(reposed.w, moved.w * 1.5f);
}

TEST_F(SkeletonDrawingTest, ParticlesAreDrawnWhereTheyLive) {
    rt.AddFromJson(R"({"name": "Rain", "components": [
        {"type": "ParticleEmitter", "fields": {"_emissionRate": 200, "_looping": true, "_playOnAwake": true}},
        {"type": "ParticleRenderer"}]})");
    // Half a second at 200 particles a second is enough to have some alive.
    rt.Step(0.5);
    auto* emitter = rt.Engine().ActiveScene()->Find("Rain")->GetComponent<Fx::ParticleEmitter>();
    ASSERT_GT(emitter->ParticleCount(), 0);
    int painted = 0;
    for (const Fx::Particle& p : emitter->Particles()) {
        // Turns a world position into a pixel with the camera's scale: (1, -0.5) becomes (488,
        // 576).
        const int x = 360 + static_cast<int>(p.position.x * 128), y = 640 + static_cast<int>(p.position.y * 128);
        // Skips particles near or beyond the frame's edge, so that the 3 by 3 box read by Painted
        // stays within 720 by 1280.
        if (x < 2 || y < 2 || x > 717 || y > 1277) continue;
        painted += Painted(x, y, 1) > 0 ? 1 : 0;
    }
    // One visible particle is enough; the test does not demand that every live one leaves a mark.
    EXPECT_GT(painted, 0);
}

} // namespace
} // namespace Aeon
