// Drawing cost: one frame of 300 sprites and 40 screen elements at 720 x 1280, offscreen in software and through
// the null renderer (the visibility and draw passes alone), with the allocations each frame makes.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>

#include "bench/AllocationCounter.h"
#include "engine/render/Camera.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/support/TestRuntime.h"

namespace {

using namespace Aeon;

// Climbs from this source file to the folder above bench, then into tests/engine. The path is
// fixed at compile time, so the source tree must still be there when the benchmark runs.
const std::filesystem::path Data = std::filesystem::path(__FILE__).parent_path().parent_path() / "tests" / "engine";

// Fills the scene with a camera, 300 sprites under one parent, and a canvas of 20 boxes that each
// hold a label, which makes the 40 screen elements.
void BuildScene(Scene& scene) {
    // The fixed seed gives the same layout on every run of a build, so timings stay comparable.
    // Adding, removing or reordering a draw from this generator changes all the sprites after it.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> x(-2.6f, 2.6f), y(-4.8f, 4.8f), size(0.5f, 1.1f);
    std::uniform_int_distribution<int> order(0, 9);
    SceneObject& camera = scene.CreateRoot("Camera");
    camera.GetTransform().SetLocalPosition({0, 0, -10});
    camera.AddComponent<Camera>().SetOrthographicSize(5.04f);
    SceneObject& world = scene.CreateRoot("World");
    const std::string images[] = {(Data / "render" / "data" / "red_square.svg").string(),
                                  (Data / "render" / "data" / "halves.svg").string()};
    for (int i = 0; i < 300; ++i) {
        SceneObject& o = world.CreateChild("Sprite");
        // Braced initializers are evaluated left to right, so x is drawn before y.
        o.GetTransform().SetLocalPosition({x(random), y(random), 0});
        auto& s = o.AddComponent<SpriteRenderer>();
        s.SetSprite({images[i % 2]});
        const float side = size(random);
        // Odd sprites use the second image and are half as high as wide: a side of 0.8 gives 0.8 x
        // 0.4, while even ones stay square.
        s.SetSize({side, side * (i % 2 ? 0.5f : 1.0f)});
        s.SetSortingOrder(order(random));
        // Every fifth sprite, 60 in all, is translucent, so the frame includes blending as well as
        // opaque drawing.
        s.SetColor({1, 1, 1, i % 5 == 0 ? 0.7f : 1.0f});
    }
    SceneObject& ui = scene.CreateRoot("UI");
    ui.ReplaceTransform<RectTransform>();
    ui.AddComponent<Canvas>();
    const std::string panel = (Data / "ui" / "data" / "panel.svg").string();
    for (int i = 0; i < 20; ++i) {
        SceneObject& box = ui.CreateChild("Box");
        auto& r = box.ReplaceTransform<RectTransform>();
        // Four columns and five rows centred on zero; i / 4 must stay an integer division to give
        // the row. Box 7 is column 3, row 1: x = 480 - 240 = 240, y = 220 - 440 = -220.
        r.SetAnchoredPosition({static_cast<float>((i % 4) * 160 - 240), static_cast<float>((i / 4) * 220 - 440)});
        r.SetSizeDelta({150, 80});
        auto& image = box.AddComponent<Image>();
        // Ten boxes are sliced panels; the odd ones split evenly into five horizontal fills (1, 5,
        // 9...) and five radial ones (3, 7, 11...).
        if (i % 2 == 0) {
            image.SetSprite({panel});
            image.SetType(Image::Type::Sliced);
            image.SetBorder({10, 10, 10, 10});
        } else {
            image.SetType(Image::Type::Filled);
            image.SetFillMethod(i % 4 == 1 ? Image::FillMethod::Horizontal : Image::FillMethod::Radial360);
            image.SetFillAmount(0.6f);
            image.SetColor({0.2f, 0.6f, 0.3f, 1});
        }
        SceneObject& label = box.CreateChild("Label");
        auto& lr = label.ReplaceTransform<RectTransform>();
        lr.SetAnchorMin({0, 0});
        lr.SetAnchorMax({1, 1});
        lr.SetSizeDelta({0, 0});
        auto& text = label.AddComponent<Text>();
        // Labels mix Cyrillic words with short numbers: box 3 gets the word and 3, box 4 gets 4 *
        // 137 = 548, shown as "548.5K".
        text.SetText(i % 2 ? "Уровень " + std::to_string(i) : std::to_string(i * 137) + ".5K");
        text.SetFontSize(26);
        text.SetAlignment(Text::Anchor::MiddleCenter);
    }
}

// Each frame: the camera visibility pass, then the draw pass.
void DrawFrames(benchmark::State& state, Renderer& renderer, Testing::TestRuntime& rt) {
    BuildScene(rt.NewScene());
    auto render = RenderSystem::Install(rt.Engine(), renderer);
    render->SetDrawing(false);
    // The first frames load and rasterize everything; after that a frame only draws.
    for (int i = 0; i < 3; ++i)
        render->DrawFrame();
    // Taken after the warm-up frames, so what loading allocates stays out of the figure.
    const int64_t before = Bench::AllocationCounter::Allocations();
    for (auto _ : state) {
        render->UpdateVisibility();
        render->DrawFrame();
    }
    const double frames = static_cast<double>(state.iterations());
    // The right side is evaluated before the counter is inserted, so the map's own allocation is
    // not counted. Keep this ahead of the other counters for the same reason.
    state.counters["allocs_per_frame"] = static_cast<double>(Bench::AllocationCounter::Allocations() - before) / frames;
    state.counters["draw_calls"] = renderer.Stats().drawCalls;
}

void BM_SoftwareFrame300Sprites40Elements(benchmark::State& state) {
    Testing::TestRuntime rt;
    // Built after the runtime, whose resource folder it takes, and therefore destroyed before it.
    SoftwareRenderer renderer(rt.Engine().ResourcesDir());
    DrawFrames(state, renderer, rt);
}
BENCHMARK(BM_SoftwareFrame300Sprites40Elements)->Unit(benchmark::kMillisecond);

// Runs the same scene and loop as the software benchmark, so the gap between the two times is
// roughly the cost of producing pixels.
void BM_NullFrame300Sprites40Elements(benchmark::State& state) {
    Testing::TestRuntime rt;
    NullRenderer renderer(rt.Engine().ResourcesDir());
    DrawFrames(state, renderer, rt);
}
BENCHMARK(BM_NullFrame300Sprites40Elements)->Unit(benchmark::kMicrosecond);

} // namespace
