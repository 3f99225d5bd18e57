// Saving and loading the game record at full progress through the save gateway: the record written as JSON and
// stored, then read back and parsed into a live record. In memory (the cost of the text alone) and in the
// SQLite file (what a save on pause costs on this disk).

#include "engine/platform/Platform.h"
#include "engine/storage/MemoryKeyValueStore.h"
#include "engine/storage/SqliteKeyValueStore.h"
#include "game/data/GameData.h"
#include "game/managers/MSave.h"
#include "tests/support/RecordBuilders.h"
#include "tests/support/engine/TempDirectory.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace Tessel::Aeonfold;
using namespace Tessel::Aeonfold::Data;
using Tessel::Aeonfold::Managers::MSave;
namespace Records = Aeon::Testing::Records;

// Every civilization met, with its three buildings, three houses and the nine humans of those houses.
void FillFullProgress(GameData& data) {
    data.PlayerNameRx.SetValue("Player");
    data.ExperienceRx.SetValue(123456789.25);
    data.LevelRx.SetValue(37);
    data.LastOpenedCivRx.SetValue(8);
    data.AllResourcesAmountRx.SetValue(9.87654321e18);
    data.ViewedPrivacyNoticeRx.SetValue(true);
    data.LastPlayTimeRx.SetValue(1234567.0f);
    int level = 1;
    for (Civilizations civ : AllCivilizations) {
        data.CivilizationsRx.Add(Records::Civ(civ, 15 + level % 10, 2));
        for (Buildings type : {Buildings::Bottom, Buildings::Center, Buildings::Upper})
            data.BuildingsRx.Add(Records::Building(civ, type, level++ % 50, 1));
        for (Houses houseType : {Houses::Left, Houses::Center, Houses::Right}) {
            data.HousesRx.Add(Records::House(civ, houseType, level++ % 50));
            for (Humans humanType : {Humans::Upper, Humans::Center, Humans::Bottom})
                data.HumansRx.Add(Records::Human(humanType, civ, houseType, level++ % 50));
        }
    }
    data.UnfocusedBonusTimeRx.SetValue(1234000.0f);
    data.BonusTimerLeftRx.SetValue(123.45f);
    auto tutorial = std::make_shared<TutorialData>();
    tutorial->tutorialStage = 13;
    tutorial->tutorialIsCompleted = true;
    tutorial->completedStages =
        std::make_shared<std::vector<int>>(std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
    data.TutorialDataRx.SetValue(tutorial);
}

// Points the platform at a store for the benchmark's life.
class InstalledStore {
public:
    explicit InstalledStore(Aeon::Storage::KeyValueStore* store) : _previous(Aeon::Platform::Current().store) {
        Aeon::Platform::Current().store = store;
    }
    ~InstalledStore() { Aeon::Platform::Current().store = _previous; }
    InstalledStore(const InstalledStore&) = delete;
    InstalledStore& operator=(const InstalledStore&) = delete;

private:
    Aeon::Storage::KeyValueStore* _previous;
};

// A real save differs from the last one all through, while SQLite skips pages whose bytes did not change: the
// name alternates in length so that everything after it shifts.
void SaveLoop(benchmark::State& state, GameData& data,
              Tessel::Aeonfold::Managers::SaveDepth depth = Tessel::Aeonfold::Managers::SaveDepth::FoldedIntoFile) {
    int i = 0;
    for (auto _ : state) {
        data.PlayerNameRx.SetValue((i++ & 1) != 0 ? "Player" : "Player1");
        MSave::SaveGameData(data, depth);
    }
}

void LoadLoop(benchmark::State& state, Aeon::Storage::KeyValueStore& store,
              Tessel::Aeonfold::Managers::RecordParsing parsing = Tessel::Aeonfold::Managers::RecordParsing::Direct) {
    for (auto _ : state) {
        std::shared_ptr<GameData> loaded = MSave::LoadWithStatus<GameData>(MSave::GameDataKey, parsing).record;
        benchmark::DoNotOptimize(loaded.get());
    }
    state.counters["bytes"] = static_cast<double>(store.Get(MSave::GameDataKey).value_or("").size());
}

void BM_SaveFullProgressInMemory(benchmark::State& state) {
    Aeon::Storage::MemoryKeyValueStore store;
    InstalledStore installed(&store);
    GameData data;
    FillFullProgress(data);
    SaveLoop(state, data);
}
BENCHMARK(BM_SaveFullProgressInMemory)->Unit(benchmark::kMicrosecond);

void BM_LoadFullProgressInMemory(benchmark::State& state) {
    Aeon::Storage::MemoryKeyValueStore store;
    InstalledStore installed(&store);
    GameData data;
    FillFullProgress(data);
    MSave::SaveGameData(data);
    LoadLoop(state, store);
}
BENCHMARK(BM_LoadFullProgressInMemory)->Unit(benchmark::kMicrosecond);

// The same record through a whole JSON document: what a text the direct read does not take costs on top of it.
void BM_LoadFullProgressInMemoryAsDocument(benchmark::State& state) {
    Aeon::Storage::MemoryKeyValueStore store;
    InstalledStore installed(&store);
    GameData data;
    FillFullProgress(data);
    MSave::SaveGameData(data);
    LoadLoop(state, store, Tessel::Aeonfold::Managers::RecordParsing::Document);
}
BENCHMARK(BM_LoadFullProgressInMemoryAsDocument)->Unit(benchmark::kMicrosecond);

// Saves of the full progress into a store on disk, as deep as `depth`.
void SqliteSaveLoop(benchmark::State& state, Tessel::Aeonfold::Managers::SaveDepth depth) {
    Aeon::Testing::TempDirectory folder;
    auto opened = Aeon::Storage::SqliteKeyValueStore::OpenInDataDir(folder.Path());
    if (!opened.store) {
        state.SkipWithError(opened.error.c_str());
        return;
    }
    InstalledStore installed(opened.store.get());
    GameData data;
    FillFullProgress(data);
    SaveLoop(state, data, depth);
    if (!opened.store->LastError().empty()) state.SkipWithError(opened.store->LastError().c_str());
}

// Wall time: most of a save on disk is waiting for the sync.
void BM_SaveFullProgressSqlite(benchmark::State& state) {
    SqliteSaveLoop(state, Tessel::Aeonfold::Managers::SaveDepth::FoldedIntoFile);
}
BENCHMARK(BM_SaveFullProgressSqlite)->Unit(benchmark::kMicrosecond)->UseRealTime();

// What an autosave or a save after a purchase costs: committed and synced to the store's log, not folded into the
// file. Wall time, as above.
void BM_AutosaveFullProgressSqlite(benchmark::State& state) {
    SqliteSaveLoop(state, Tessel::Aeonfold::Managers::SaveDepth::Committed);
}
BENCHMARK(BM_AutosaveFullProgressSqlite)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_LoadFullProgressSqlite(benchmark::State& state) {
    Aeon::Testing::TempDirectory folder;
    auto opened = Aeon::Storage::SqliteKeyValueStore::OpenInDataDir(folder.Path());
    if (!opened.store) {
        state.SkipWithError(opened.error.c_str());
        return;
    }
    InstalledStore installed(opened.store.get());
    GameData data;
    FillFullProgress(data);
    MSave::SaveGameData(data);
    LoadLoop(state, *opened.store);
}
BENCHMARK(BM_LoadFullProgressSqlite)->Unit(benchmark::kMicrosecond);

} // namespace
