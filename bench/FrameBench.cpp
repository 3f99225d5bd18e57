#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/AllocationCounter.h"
#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldBinder.h"
#include "engine/rx/TimeStreams.h"
#include "tests/support/TestRuntime.h"

using Aeon::Bench::AllocationCounter;
using Aeon::Testing::TestRuntime;

namespace {

// A component with an Update that does a little work, as most of the world's components do.
class IdleComponent : public Aeon::Component {
public:
    void Fields(Aeon::FieldBinder& f) override { f("_step", _step); }
    void Update() override { _total += _step; }
    float Total() const { return _total; }

private:
    float _step = 1;
    float _total = 0;
};

// A loaded scene of `count` objects, ten groups of count/10, each object with one idle component, built from JSON
// the way scene files are.
std::string IdleSceneJson(int count) {
    std::string json = R"({"name": "World", "children": [)";
    const int groups = 10;
    for (int g = 0; g < groups; ++g) {
        if (g) json += ",";
        json += R"({"name": "Group)" + std::to_string(g) + R"(", "children": [)";
        for (int i = 0; i < count / groups; ++i) {
            if (i) json += ",";
            json += R"({"name": "O)" + std::to_string(i) +
                    R"(", "components": [{"type": "Bench.Idle", "fields": {"_step": 0.5}}]})";
        }
        json += "]}";
    }
    return json + "]}";
}

void WarmUp(TestRuntime& rt) {
    // The first frames size the frame loop's lists; steady state starts after them.
    rt.Frames(3);
}

// One frame over 1,000 idle components: the floor of every frame's cost. Goal: no allocation.
void BM_IdleFrame(benchmark::State& state) {
    TestRuntime rt;
    Aeon::ComponentRegistry::Register<IdleComponent>("Bench.Idle");
    rt.NewScene("Bench");
    rt.AddFromJson(IdleSceneJson(static_cast<int>(state.range(0))));
    WarmUp(rt);
    Aeon::Runtime& engine = rt.Engine();
    const int64_t before = AllocationCounter::Allocations();
    for (auto _ : state)
        engine.Tick(TestRuntime::FrameSeconds);
    AllocationCounter::Report(state, before);
    state.counters["components"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_IdleFrame)->Arg(1000)->Unit(benchmark::kMicrosecond);

// The same frame with 100 tasks pending in Seconds() waits that do not end during the run, and 100 every-frame
// stream subscribers.
void BM_FrameWithPendingWaitsAndEveryUpdate(benchmark::State& state) {
    TestRuntime rt;
    Aeon::ComponentRegistry::Register<IdleComponent>("Bench.Idle");
    rt.NewScene("Bench");
    rt.AddFromJson(IdleSceneJson(1000));
    int64_t ticks = 0;
    std::vector<Aeon::Rx::Disposable> every;
    for (int i = 0; i < 100; ++i)
        every.push_back(Aeon::Rx::EveryUpdate().Subscribe([&ticks](const Aeon::Rx::Unit&) { ++ticks; }));
    auto longWait = []() -> Aeon::Async::Task { co_await Aeon::Async::Seconds(1e9); };
    Aeon::Rx::CompositeDisposable tasks;
    for (int i = 0; i < 100; ++i)
        tasks += longWait();
    WarmUp(rt);
    Aeon::Runtime& engine = rt.Engine();
    const int64_t before = AllocationCounter::Allocations();
    for (auto _ : state)
        engine.Tick(TestRuntime::FrameSeconds);
    AllocationCounter::Report(state, before);
    benchmark::DoNotOptimize(ticks);
}
BENCHMARK(BM_FrameWithPendingWaitsAndEveryUpdate)->Unit(benchmark::kMicrosecond);

// 100 tasks that keep waiting 0.1 s in a loop (each resumes every sixth frame and waits again), 100 every-frame
// subscribers: the steady state of timers that fire.
void BM_FrameWithRepeatingWaits(benchmark::State& state) {
    TestRuntime rt;
    Aeon::ComponentRegistry::Register<IdleComponent>("Bench.Idle");
    rt.NewScene("Bench");
    rt.AddFromJson(IdleSceneJson(1000));
    int64_t ticks = 0, resumes = 0;
    std::vector<Aeon::Rx::Disposable> every;
    for (int i = 0; i < 100; ++i)
        every.push_back(Aeon::Rx::EveryUpdate().Subscribe([&ticks](const Aeon::Rx::Unit&) { ++ticks; }));
    auto loop = [&resumes](double delay) -> Aeon::Async::Task {
        for (;;) {
            co_await Aeon::Async::Seconds(delay);
            ++resumes;
        }
    };
    Aeon::Rx::CompositeDisposable tasks;
    for (int i = 0; i < 100; ++i)
        tasks += loop(0.1 + 0.001 * i);
    WarmUp(rt);
    rt.Step(1); // every task has gone round its loop
    Aeon::Runtime& engine = rt.Engine();
    const int64_t before = AllocationCounter::Allocations();
    for (auto _ : state)
        engine.Tick(TestRuntime::FrameSeconds);
    AllocationCounter::Report(state, before);
    benchmark::DoNotOptimize(ticks);
    benchmark::DoNotOptimize(resumes);
}
BENCHMARK(BM_FrameWithRepeatingWaits)->Unit(benchmark::kMicrosecond);

// Every frame starts ten new short tasks (a counter step, a bonus tick): their frames and states are recycled, so
// once warmed up a new task costs no heap allocation.
void BM_FrameStartingNewTasks(benchmark::State& state) {
    TestRuntime rt;
    rt.NewScene("Bench");
    int64_t done = 0;
    auto shortWait = [&done]() -> Aeon::Async::Task {
        co_await Aeon::Async::Seconds(0.05);
        ++done;
    };
    std::vector<Aeon::Async::Task> running;
    running.reserve(64);
    auto frame = [&] {
        std::erase_if(running, [](const Aeon::Async::Task& t) { return t.IsDone(); });
        for (int i = 0; i < 10 && running.size() < running.capacity(); ++i)
            running.push_back(shortWait());
        rt.Engine().Tick(TestRuntime::FrameSeconds);
    };
    for (int i = 0; i < 120; ++i)
        frame(); // warm up the recycled memory and the scheduler's storage
    const int64_t before = AllocationCounter::Allocations();
    for (auto _ : state)
        frame();
    AllocationCounter::Report(state, before);
    benchmark::DoNotOptimize(done);
}
BENCHMARK(BM_FrameStartingNewTasks)->Unit(benchmark::kMicrosecond);

} // namespace

namespace {

// 100 tasks that wait one frame in a loop, and 100 subscribers of a repeating 0.25 s interval.
void BM_FrameWithNextFrameLoopsAndIntervals(benchmark::State& state) {
    TestRuntime rt;
    rt.NewScene("Bench");
    int64_t resumes = 0, ticks = 0;
    auto loop = [&resumes]() -> Aeon::Async::Task {
        for (;;) {
            co_await Aeon::Async::NextFrame();
            ++resumes;
        }
    };
    Aeon::Rx::CompositeDisposable subs;
    for (int i = 0; i < 100; ++i)
        subs += loop();
    for (int i = 0; i < 100; ++i)
        subs += Aeon::Rx::Interval(0.25).Subscribe([&ticks](const Aeon::Rx::Unit&) { ++ticks; });
    rt.Step(1);
    Aeon::Runtime& engine = rt.Engine();
    const int64_t before = AllocationCounter::Allocations();
    for (auto _ : state)
        engine.Tick(TestRuntime::FrameSeconds);
    AllocationCounter::Report(state, before);
    benchmark::DoNotOptimize(resumes);
    benchmark::DoNotOptimize(ticks);
}
BENCHMARK(BM_FrameWithNextFrameLoopsAndIntervals)->Unit(benchmark::kMicrosecond);

} // namespace
