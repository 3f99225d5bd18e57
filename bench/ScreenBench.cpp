// Drawing cost of the game's own screen: one frame of the whole game scene at 720 x 1280 in software, that is every
// civilization's pictures, nine human skeletons a civilization walking their paths (drawn by the skeletal
// renderer) and the main screen over them with five pearls in flight, with the allocations each frame makes. Once
// with one civilization in view, once half way between two (the most there is to draw), once scrolling from one
// to the next and back, and once zooming.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "bench/AllocationCounter.h"
#include "engine/core/Prefab.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SoftwareRenderer.h"
#include "framework/container/Contract.h"
#include "framework/modules/ui/UIManagerX.h"
#include "game/Enums.h"
#include "game/app/App.h"
#include "game/managers/CBonuses.h"
#include "game/managers/CTutorial.h"
#include "game/managers/MCamera.h"
#include "game/ui/CUIMain.h"
#include "tests/support/FirstRunScreens.h"
#include "tests/support/TestRuntime.h"

namespace {

using namespace Tessel::Aeonfold;
using Json = nlohmann::json;

// Nine humans a civilization, three on each house's path, each in its house's and type's skin, walking.
Json Walkers(Aeon::Runtime& runtime) {
    std::string error;
    const Json& layout = *Aeon::PrefabLoader::ReadJson(runtime, "Art/civ_layout.json", error);
    Json civs = Json::array();
    for (std::size_t c = 0; c < AllCivilizations.size(); ++c) {
        const std::string civ(NameOf(AllCivilizations[c]));
        Json figures = Json::array();
        const char* types[] = {"Upper", "Center", "Bottom"};
        for (const char* house : {"Left", "Center", "Right"}) {
            const Json& path = layout["paths"][house];
            int type = 0;
            for (float at : {0.2f, 0.5f, 0.8f}) {
                const Json& p = path[static_cast<size_t>(at * static_cast<float>(path.size() - 1))];
                const float x = (p[0].get<float>() - 360) / 127, y = (640 - p[1].get<float>()) / 127;
                figures.push_back({{"name", "Human"},
                                   {"transform", {{"position", {x, y, 0}}}},
                                   {"components",
                                    {{{"type", "SkeletonAnimation"},
                                      {"fields",
                                       {{"_skeletonData", {{"asset", "Skeletons/human_" + civ + ".json"}}},
                                        {"_initialSkin", std::string(house) + "_" + types[type++]},
                                        {"_animationName", "gait"},
                                        {"_loop", true}}}},
                                     {{"type", "SkeletonRenderer"},
                                      {"fields", {{"_sortingOrder", static_cast<int>(p[1].get<float>())}}}}}}});
            }
        }
        civs.push_back({{"name", civ},
                        {"transform", {{"position", {0, 10.08f * static_cast<float>(c), 0}}}},
                        {"children", figures}});
    }
    return {{"name", "Walkers"}, {"children", civs}};
}

// `scroll`: world units the camera moves each frame, back and forth between the first two civilizations, as a
// drag does; 0 holds it still. `zoom`: the camera's view grows and shrinks by a little every frame, so that every
// picture of the world is drawn at a new size each time and no stretched drawing can be kept.
void DrawGameFrames(benchmark::State& state, float cameraY, float scroll = 0, bool zoom = false) {
    Aeon::Testing::TestRuntime rt;
    Aeon::SoftwareRenderer renderer(rt.Engine().ResourcesDir());
    auto render = Aeon::RenderSystem::Install(rt.Engine(), renderer);
    render->SetDrawing(false);
    rt.LoadScene("GameProd");
    Aeon::Testing::SkipFirstRunScreens(rt);
    // The tutorial and the bonus queue are not part of this build; standing in for them lets the camera start.
    int owner = 0;
    Aeon::Rx::ReactiveProperty<bool> completed{true};
    auto tutorial = Orvane::Common::Contract<CTutorial>::GetForObject(&owner, "");
    tutorial->IsCompleted.Follow(completed.AsObservable());
    App::Managers.Register(tutorial);
    App::Managers.Register(Orvane::Common::Contract<CBonuses>::GetForObject(&owner, ""));
    rt.AddFromJson(Walkers(rt.Engine()).dump());
    rt.Step(1.5); // the world is bound and the main screen's cover has lifted
    auto* camera = rt.Engine().ActiveScene()->FindObjectOfType<Managers::MCamera>();
    camera->GetTransform().SetPosition({0, cameraY, -10});
    camera->SetEnabled(false); // held where it is put
    auto main = Orvane::Common::Modules::UI::UIManagerX::Windows.Resolve<UI::CUIMain>();
    for (int i = 0; i < 5; ++i)
        main->SpawnPearl.Execute({{-1.6f + 0.8f * i, cameraY - 3 + i, 0}, 12.5f * (i + 1)});
    rt.Frames(12);
    // The first frames rasterize everything; after that a frame only draws.
    for (int i = 0; i < 3; ++i) {
        render->UpdateVisibility();
        render->DrawFrame();
    }
    const int64_t before = Aeon::Bench::AllocationCounter::Allocations();
    float y = cameraY;
    auto* view = camera->GetComponent<Aeon::Camera>();
    const float size = view ? view->OrthographicSize() : 0;
    int frame = 0;
    for (auto _ : state) {
        if (zoom && view) view->SetOrthographicSize(size * (1.0f + 0.002f * static_cast<float>(++frame % 20)));
        if (scroll != 0) {
            y += scroll;
            if (y < 0 || y > 10.08f) scroll = -scroll;
            camera->GetTransform().SetPosition({0, y, -10});
        }
        render->UpdateVisibility();
        render->DrawFrame();
    }
    const int64_t allocations = Aeon::Bench::AllocationCounter::Allocations() - before;
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
    state.counters["draw_calls"] = renderer.Stats().drawCalls;
}

void BM_ScreenSoftwareFrameOneCivilization(benchmark::State& state) {
    DrawGameFrames(state, 0);
}
BENCHMARK(BM_ScreenSoftwareFrameOneCivilization)->Unit(benchmark::kMillisecond);

void BM_ScreenSoftwareFrameBetweenTwoCivilizations(benchmark::State& state) {
    DrawGameFrames(state, 5.04f);
}
BENCHMARK(BM_ScreenSoftwareFrameBetweenTwoCivilizations)->Unit(benchmark::kMillisecond);

void BM_ScreenSoftwareFrameScrolling(benchmark::State& state) {
    DrawGameFrames(state, 0, 0.07f);
}
BENCHMARK(BM_ScreenSoftwareFrameScrolling)->Unit(benchmark::kMillisecond);

// What a frame costs when nothing can be drawn from what an earlier one stretched: a single screenshot, or every
// drawing changing size at once.
void BM_ScreenSoftwareFrameZooming(benchmark::State& state) {
    DrawGameFrames(state, 0, 0, true);
}
BENCHMARK(BM_ScreenSoftwareFrameZooming)->Unit(benchmark::kMillisecond);

} // namespace
