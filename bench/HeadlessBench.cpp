// Headless speed: how many game seconds the real game scene runs per wall-clock second.
#include <benchmark/benchmark.h>

#include <chrono>

#include "tests/support/FirstRunScreens.h"
#include "tests/support/TestRuntime.h"

namespace {

void BM_HeadlessGameScene(benchmark::State& state) {
    const double gameSeconds = static_cast<double>(state.range(0));
    double wall = 0;
    for (auto _ : state) {
        Aeon::Testing::TestRuntime rt;
        rt.LoadScene("Bootstrap");
        rt.Frames(1); // the game scene is loaded at the end of the first frame
        // A first start would wait behind the privacy notice with the world stopped; the speed is the world's.
        Aeon::Testing::SkipFirstRunScreens(rt);
        rt.Frames(1);
        const auto start = std::chrono::steady_clock::now();
        rt.Step(gameSeconds);
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["game_s_per_wall_s"] =
        benchmark::Counter(gameSeconds * static_cast<double>(state.iterations()) / wall);
}
BENCHMARK(BM_HeadlessGameScene)->Arg(3600)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
