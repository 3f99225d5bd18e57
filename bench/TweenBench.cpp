// Frame cost of the presentation engine: 1,000 running tweens, and 72 animated skeletons (eight civilizations'
// worth of humans), with the heap allocations each frame makes. The goal for steady-state frames is zero.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "tests/support/TestRuntime.h"

#if __has_include("bench/AllocationCounter.h")
#include "bench/AllocationCounter.h"
namespace {
int64_t Allocations() {
    return Aeon::Bench::AllocationCounter::Allocations();
}
} // namespace
#else
// No shared counter in this tree: count here, by replacing the global allocation functions for this program.
#include <atomic>
#include <cstdlib>
#include <new>
namespace {
std::atomic<int64_t> g_allocations{0};
int64_t Allocations() {
    return g_allocations.load(std::memory_order_relaxed);
}
void* CountedAllocate(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
} // namespace
void* operator new(std::size_t size) {
    return CountedAllocate(size);
}
void* operator new[](std::size_t size) {
    return CountedAllocate(size);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
#endif

namespace {

using namespace Aeon::Tween;

// Numbered object names (built by appending: GCC 12 warns falsely on a literal plus a string).
std::string Numbered(const char* stem, int i) {
    std::string name = stem;
    name += std::to_string(i);
    return name;
}

void ReportAllocations(benchmark::State& state, int64_t before) {
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(Allocations() - before), benchmark::Counter::kAvgIterations);
}

// Something fadable, as pictures and canvas groups are.
class Picture : public Aeon::Component, public IFadable {
public:
    float Alpha() const override { return _alpha; }
    void SetAlpha(float a) override { _alpha = a; }

private:
    float _alpha = 1;
};

void BM_Frame1000Tweens(benchmark::State& state) {
    Aeon::Testing::TestRuntime rt;
    Aeon::Scene& scene = rt.NewScene();
    // A mix of what the game runs: endless ping-pongs (tutorial hands), spins (the ruler offer), fades and scales.
    for (int i = 0; i < 1000; ++i) {
        Aeon::SceneObject& o = scene.CreateRoot(Numbered("o", i));
        switch (i % 4) {
        case 0:
            Tweens::LocalMoveY(o, 1, 0.5f).SetLoops(-1, LoopType::Yoyo);
            break;
        case 1:
            Tweens::LocalRotate(o, 180, 3).SetEase(Ease::Linear).SetLoops(-1, LoopType::Incremental);
            break;
        case 2:
            Tweens::Scale(o, 1.3f, 0.7f).SetEase(Ease::OutBack).SetLoops(-1, LoopType::Restart);
            break;
        case 3:
            Tweens::Fade(o.AddComponent<Picture>(), 0, 0.4f).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
            break;
        }
    }
    rt.Frames(10);
    const int64_t before = Allocations();
    for (auto _ : state)
        rt.Engine().Tick(Aeon::Testing::TestRuntime::FrameSeconds);
    ReportAllocations(state, before);
    state.counters["tweens"] = TweenManager::Current().RunningCount();
}
BENCHMARK(BM_Frame1000Tweens)->Unit(benchmark::kMicrosecond);

// Short tweens made and finished all the time (pearls, pop-ins): the pool hands the same slots out again.
void BM_TweenChurn(benchmark::State& state) {
    Aeon::Testing::TestRuntime rt;
    Aeon::Scene& scene = rt.NewScene();
    std::vector<Aeon::SceneObject*> objects;
    for (int i = 0; i < 20; ++i)
        objects.push_back(&scene.CreateRoot(Numbered("o", i)));
    auto frame = [&](int n) {
        for (int i = 0; i < 10; ++i)
            Tweens::MoveX(*objects[(n + i) % 20], 1, 0.05f).SetEase(Ease::InCubic);
        rt.Engine().Tick(Aeon::Testing::TestRuntime::FrameSeconds);
    };
    for (int n = 0; n < 30; ++n)
        frame(n);
    const int64_t before = Allocations();
    int n = 0;
    for (auto _ : state)
        frame(n++);
    ReportAllocations(state, before);
    state.counters["pool"] = TweenManager::Current().PoolSize();
}
BENCHMARK(BM_TweenChurn)->Unit(benchmark::kMicrosecond);

// A human as the art kit draws it, for when the shipped skeletons are not at hand.
const char* const FallbackHuman = R"({ "name": "human", "pixelsPerUnit": 127, "defaultSkin": "default",
  "skins": { "default": [
    { "part": "shadow", "sprite": "a.svg", "order": 0 }, { "part": "arm_back", "sprite": "b.svg", "order": 1 },
    { "part": "leg_back", "sprite": "c.svg", "order": 2 }, { "part": "leg_front", "sprite": "d.svg", "order": 3 },
    { "part": "torso", "sprite": "e.svg", "order": 4 }, { "part": "arm_front", "sprite": "f.svg", "order": 5 },
    { "part": "head", "sprite": "g.svg", "order": 6 } ] },
  "animations": { "gait": { "duration": 0.56, "loop": true, "tracks": {
    "torso": [ { "time": 0, "y": 0, "curve": "smooth" }, { "time": 0.28, "y": 3, "curve": "smooth" }, { "time": 0.56, "y": 0 } ],
    "leg_front": [ { "time": 0, "rotation": 28, "curve": "smooth" }, { "time": 0.28, "rotation": -28 }, { "time": 0.56, "rotation": 28 } ],
    "leg_back": [ { "time": 0, "rotation": -28, "curve": "smooth" }, { "time": 0.28, "rotation": 28 }, { "time": 0.56, "rotation": -28 } ],
    "arm_front": [ { "time": 0, "y": 0, "rotation": -32 }, { "time": 0.28, "y": 3, "rotation": 32 }, { "time": 0.56, "rotation": -32 } ],
    "arm_back": [ { "time": 0, "y": 0, "rotation": 32 }, { "time": 0.28, "y": 3, "rotation": -32 }, { "time": 0.56, "rotation": 32 } ],
    "head": [ { "time": 0, "y": 0, "rotation": -2 }, { "time": 0.28, "y": 3, "rotation": 2 }, { "time": 0.56, "rotation": -2 } ] } } } })";

void BM_Frame72Skeletons(benchmark::State& state) {
    Aeon::Testing::TestRuntime rt;
    Aeon::Scene& scene = rt.NewScene();
    std::string error;
    auto data = Aeon::Skeletal::SkeletonData::Load("Skeletons/human_Vikings.json", error);
    if (!data) data = Aeon::Skeletal::SkeletonData::Parse(nlohmann::json::parse(FallbackHuman), "human", error);
    std::vector<Aeon::Skeletal::SkeletonAnimation*> skeletons;
    for (int i = 0; i < 72; ++i) {
        auto& s = scene.CreateRoot(Numbered("human", i)).AddComponent<Aeon::Skeletal::SkeletonAnimation>();
        s.SetSkeletonData(data);
        s.AnimationState().SetAnimation(0, "gait", true);
        s.Skeleton().SetScaleX(i % 2 ? 1.0f : -1.0f);
        skeletons.push_back(&s);
    }
    size_t parts = 0;
    auto frame = [&] {
        rt.Engine().Tick(Aeon::Testing::TestRuntime::FrameSeconds);
        for (auto* s : skeletons)
            parts += s->Pose().size(); // what the renderer reads
    };
    for (int i = 0; i < 10; ++i)
        frame();
    const int64_t before = Allocations();
    for (auto _ : state)
        frame();
    ReportAllocations(state, before);
    benchmark::DoNotOptimize(parts);
}
BENCHMARK(BM_Frame72Skeletons)->Unit(benchmark::kMicrosecond);

} // namespace
