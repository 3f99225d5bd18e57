// The frame that ships: the real program's headless set-up (the game scene from Bootstrap, the input system, the
// render system over the null renderer, visibility and layout every sixth frame, nothing drawn), on a fresh game and
// on the late game of tests/fixtures/LateGame.json. Reports the frame's cost, its allocations and the headless speed
// in game seconds per wall second that this frame allows.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/AllocationCounter.h"
#include "engine/input/InputQueue.h"
#include "engine/input/InputSystem.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderSystem.h"
#include "game/managers/MSave.h"
#include "tests/support/LateGame.h"
#include "tests/support/TestRuntime.h"

namespace {

// The same presentation as the headless shell in main.cpp.
class ShippedHeadless {
public:
    explicit ShippedHeadless(bool lateGame) {
        if (lateGame)
            rt.Fakes().store.Set(Tessel::Aeonfold::Managers::MSave::GameDataKey, Aeon::Testing::LateGameRecord());
        rt.LoadScene("Bootstrap");
        _renderer = std::make_unique<Aeon::NullRenderer>(rt.Engine().ResourcesDir());
        _input = Aeon::InputSystem::Install(rt.Engine(), _queue);
        _render = Aeon::RenderSystem::Install(rt.Engine(), *_renderer);
        _render->SetDrawing(false);
        _render->SetUndrawnInterval(6);
        // Long enough for every human to be out and the queues to settle into their rhythm.
        rt.Step(60);
    }
    ~ShippedHeadless() {
        _render.reset();
        _input.reset();
    }

    Aeon::Testing::TestRuntime rt;

private:
    Aeon::InputQueue _queue;
    std::unique_ptr<Aeon::NullRenderer> _renderer;
    std::unique_ptr<Aeon::InputSystem> _input;
    std::unique_ptr<Aeon::RenderSystem> _render;
};

void BM_ShippedHeadlessFrame(benchmark::State& state) {
    ShippedHeadless game(state.range(0) != 0);
    Aeon::Runtime& engine = game.rt.Engine();
    const int64_t before = Aeon::Bench::AllocationCounter::Allocations();
    for (auto _ : state)
        engine.Tick(Aeon::Testing::TestRuntime::FrameSeconds);
    Aeon::Bench::AllocationCounter::Report(state, before);
    state.counters["game_s_per_wall_s"] =
        benchmark::Counter(Aeon::Testing::TestRuntime::FrameSeconds * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ShippedHeadlessFrame)->ArgName("late_game")->Arg(0)->Arg(1)->Unit(benchmark::kNanosecond);

} // namespace
