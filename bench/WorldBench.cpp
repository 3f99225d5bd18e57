// The living world at full size: all eight civilizations unlocked and all 72 humans walking. Reports the game
// logic's cost per frame, the allocations of a steady-state frame (the aim is none) and the headless speed in game
// seconds per wall-clock second. The frame is measured with the whole game scene (also seen through a screen, with
// the views in sight running), and once more for the world alone: the sound manager and the windows switched off, and
// the town halls', buildings' and houses' skeletons paused as they are while scrolled away (the humans' pause by
// themselves).
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "bench/AllocationCounter.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "framework/container/Contract.h"
#include "game/Enums.h"
#include "game/app/App.h"
#include "game/components/HumanSkeleton.h"
#include "game/data/GameData.h"
#include "game/managers/CBird.h"
#include "game/managers/CBonusX2.h"
#include "game/managers/CRuler.h"
#include "game/managers/CStorm.h"
#include "game/managers/CTutorial.h"
#include "game/managers/MSave.h"
#include "tests/support/TestRuntime.h"
#include "tests/support/engine/TestScreen.h"

namespace {

using namespace Tessel::Aeonfold;

// A saved game with every civilization, building, house and human bought.
void StoreFullWorld() {
    Data::GameData g;
    g.PlayerNameRx.SetValue(std::string("Player"));
    g.LevelRx.SetValue(40);
    g.LastOpenedCivRx.SetValue(8);
    g.AllResourcesAmountRx.SetValue(1e9);
    auto tutorial = std::make_shared<Data::TutorialData>();
    tutorial->tutorialIsCompleted = true;
    g.TutorialDataRx.SetValue(tutorial);
    for (Civilizations c : AllCivilizations) {
        auto civ = std::make_shared<Data::CivilizationData>();
        civ->CivilizationTypeRx.SetValue(c);
        civ->LevelRx.SetValue(3);
        civ->PrestigeRx.SetValue(1);
        g.CivilizationsRx.Add(civ);
        for (Buildings b : AllBuildings) {
            auto building = std::make_shared<Data::BuildingData>();
            building->CivilizationTypeRx.SetValue(c);
            building->BuildingTypeRx.SetValue(b);
            building->LevelRx.SetValue(2);
            building->PrestigeRx.SetValue(1);
            g.BuildingsRx.Add(building);
        }
        for (Houses h : AllHouses) {
            auto house = std::make_shared<Data::HouseData>();
            house->CivilizationTypeRx.SetValue(c);
            house->HouseTypeRx.SetValue(h);
            house->LevelRx.SetValue(2);
            g.HousesRx.Add(house);
            for (Humans m : AllHumans) {
                auto human = std::make_shared<Data::HumanData>();
                human->CivilizationTypeRx.SetValue(c);
                human->HouseTypeRx.SetValue(h);
                human->HumanTypeRx.SetValue(m);
                human->LevelRx.SetValue(4);
                g.HumansRx.Add(human);
            }
        }
    }
    Managers::MSave::SaveGameData(g);
}

// The game scene on the full world, with the bonus and tutorial contracts played where no manager exists yet.
class FullWorld {
public:
    explicit FullWorld(bool wholeScene = true) {
        StoreFullWorld();
        Aeon::Scene& scene = rt.LoadScene("GameProd");
        if (!wholeScene) {
            scene.Find("App/Managers/MSound")->SetActive(false);
            scene.Find("App/Windows")->SetActive(false);
        }
        rt.Frames(2);
        PlayIfMissing<CRuler>();
        PlayIfMissing<CBird>();
        PlayIfMissing<CStorm>();
        if (!App::Managers.Resolve<CBonusX2>()) {
            auto booster = Orvane::Common::Contract<CBonusX2>::GetForObject(&_owner, "");
            booster->IsActive.Follow(_boosterActive.AsObservable());
            App::Managers.Register(booster);
        }
        if (!App::Managers.Resolve<CTutorial>()) {
            auto tutorial = Orvane::Common::Contract<CTutorial>::GetForObject(&_owner, "");
            tutorial->IsCompleted.Follow(_tutorialCompleted.AsObservable());
            App::Managers.Register(tutorial);
        }
        // Long enough for every human to be out and for the queues to settle into their rhythm.
        rt.Step(60);
        if (!wholeScene) {
            for (auto* skeleton : scene.Find("World")->GetComponentsInChildren<Aeon::Skeletal::SkeletonAnimation>()) {
                if (!skeleton->GetComponent<Components::HumanSkeleton>()) skeleton->SetEnabled(false);
            }
        }
    }

    Aeon::Testing::TestRuntime rt;

private:
    template <typename T> void PlayIfMissing() {
        if (!App::Managers.Resolve<T>()) App::Managers.Register(Orvane::Common::Contract<T>::GetForObject(&_owner, ""));
    }
    int _owner = 0;
    Aeon::Rx::ReactiveProperty<bool> _boosterActive{false};
    Aeon::Rx::ReactiveProperty<bool> _tutorialCompleted{true};
};

void BM_WorldFrame(benchmark::State& state) {
    FullWorld world(state.range(0) != 0);
    Aeon::Runtime& engine = world.rt.Engine();
    const int64_t before = Aeon::Bench::AllocationCounter::Allocations();
    for (auto _ : state)
        engine.Tick(Aeon::Testing::TestRuntime::FrameSeconds);
    Aeon::Bench::AllocationCounter::Report(state, before);
}
BENCHMARK(BM_WorldFrame)->ArgName("whole_scene")->Arg(1)->Arg(0)->Unit(benchmark::kNanosecond);

// The whole scene seen through a screen as the headless program runs it: the camera decides what is on screen, the
// views of the civilization in sight run their lock panels, buttons and badges, and the visible world canvases are
// laid out. Nothing is drawn (the null renderer), so this is the logic of the frame with every view bound.
void BM_WorldFrameOnScreen(benchmark::State& state) {
    FullWorld world;
    Aeon::Testing::TestScreen screen(world.rt);
    screen.Render().SetDrawing(false);
    screen.Render().SetUndrawnInterval(6); // as the headless program runs
    world.rt.Step(2); // the camera's first looks, and the views of the civilization in sight switched on
    Aeon::Runtime& engine = world.rt.Engine();
    const int64_t before = Aeon::Bench::AllocationCounter::Allocations();
    for (auto _ : state)
        engine.Tick(Aeon::Testing::TestRuntime::FrameSeconds);
    Aeon::Bench::AllocationCounter::Report(state, before);
}
BENCHMARK(BM_WorldFrameOnScreen)->Unit(benchmark::kNanosecond);

void BM_WorldHeadlessSpeed(benchmark::State& state) {
    const double gameSeconds = static_cast<double>(state.range(0));
    double wall = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto world = std::make_unique<FullWorld>(state.range(1) != 0);
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        world->rt.Step(gameSeconds);
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.PauseTiming();
        world.reset();
        state.ResumeTiming();
    }
    state.counters["game_s_per_wall_s"] =
        benchmark::Counter(gameSeconds * static_cast<double>(state.iterations()) / wall);
}
BENCHMARK(BM_WorldHeadlessSpeed)
    ->ArgNames({"game_s", "whole_scene"})
    ->Args({600, 1})
    ->Args({600, 0})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

} // namespace
