// The save path: a record written as JSON, stored in the SQLite file, read back and parsed.

#include "engine/json/JsonRead.h"
#include "engine/json/JsonWriter.h"
#include "engine/storage/SqliteKeyValueStore.h"
#include "game/Enums.h"

#include <benchmark/benchmark.h>

#include "tests/support/engine/TempDirectory.h"

#include <cstddef>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

using Aeon::Json::JsonWriter;
using Aeon::Storage::SqliteKeyValueStore;
using Tessel::Aeonfold::AllCivilizations;

// The stored value of the civilization with that place in the world, as the saved record writes it.
int StoredCivilization(std::size_t place) {
    return static_cast<int>(AllCivilizations[place % AllCivilizations.size()]);
}

void ValueMember(JsonWriter& w, const char* name, int value) {
    w.Key(name).BeginObject().Key("Value").Int(value).EndObject();
}

// A game record at its largest: eight civilizations, their 24 buildings, 24 houses and 216 humans, plus the
// scalar fields: about 300 objects with their value wrappers.
void WriteRecord(JsonWriter& w) {
    w.BeginObject();
    w.Key("PlayerNameRx").BeginObject().Key("Value").String("Player").EndObject();
    w.Key("ExperienceRx").BeginObject().Key("Value").Double(123456789.25).EndObject();
    ValueMember(w, "LevelRx", 37);
    ValueMember(w, "LastOpenedCivRx", StoredCivilization(AllCivilizations.size() - 1));
    w.Key("AllResourcesAmountRx").BeginObject().Key("Value").Double(9.87654321e18).EndObject();
    w.Key("ViewedPrivacyNoticeRx").BeginObject().Key("Value").Bool(true).EndObject();
    w.Key("LastPlayTimeRx").BeginObject().Key("Value").Float(1234567.0f).EndObject();
    w.Key("CivilizationsRx").BeginArray();
    for (std::size_t civ = 0; civ < AllCivilizations.size(); ++civ) {
        w.BeginObject();
        ValueMember(w, "CivilizationTypeRx", StoredCivilization(civ));
        ValueMember(w, "LevelRx", 15 + static_cast<int>(civ));
        ValueMember(w, "PrestigeRx", 1);
        w.EndObject();
    }
    w.EndArray();
    w.Key("BuildingsRx").BeginArray();
    for (int i = 0; i < 24; ++i) {
        w.BeginObject();
        ValueMember(w, "CivilizationTypeRx", StoredCivilization(static_cast<std::size_t>(i / 3)));
        ValueMember(w, "BuildingTypeRx", i % 3);
        ValueMember(w, "LevelRx", 10 + i);
        ValueMember(w, "PrestigeRx", 0);
        w.EndObject();
    }
    w.EndArray();
    w.Key("HousesRx").BeginArray();
    for (int i = 0; i < 24; ++i) {
        w.BeginObject();
        ValueMember(w, "CivilizationTypeRx", StoredCivilization(static_cast<std::size_t>(i / 3)));
        ValueMember(w, "HouseTypeRx", i % 3);
        ValueMember(w, "LevelRx", 5 + i);
        w.EndObject();
    }
    w.EndArray();
    w.Key("HumansRx").BeginArray();
    for (int i = 0; i < 216; ++i) {
        w.BeginObject();
        ValueMember(w, "HumanTypeRx", i % 3);
        ValueMember(w, "CivilizationTypeRx", StoredCivilization(static_cast<std::size_t>(i / 27)));
        ValueMember(w, "HouseTypeRx", (i / 3) % 3);
        ValueMember(w, "LevelRx", 1 + i % 20);
        w.EndObject();
    }
    w.EndArray();
    w.Key("AppVersion").BeginObject().Key("Value").Null().EndObject();
    w.Key("UnfocusedBonusTimeRx").BeginObject().Key("Value").Float(0.0f).EndObject();
    w.Key("BonusTimerLeftRx").BeginObject().Key("Value").Float(123.45f).EndObject();
    w.Key("TutorialDataRx").BeginObject().Key("Value").BeginObject();
    w.Key("tutorialStage").Int(12).Key("tutorialIsCompleted").Bool(true);
    w.Key("completedStages").BeginArray();
    for (int stage = 1; stage <= 12; ++stage) {
        w.Int(stage);
    }
    w.EndArray().EndObject().EndObject();
    w.EndObject();
}

std::string Value50KB() {
    std::string value;
    while (value.size() < 50 * 1024) {
        value += R"({"CivilizationTypeRx":{"Value":3},"LevelRx":{"Value":12}},)";
    }
    return value;
}

void BM_JsonWriteRecord(benchmark::State& state) {
    JsonWriter w;
    for (auto _ : state) {
        w.Clear();
        WriteRecord(w);
        benchmark::DoNotOptimize(w.Text().data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * w.Text().size()));
    state.counters["bytes"] = static_cast<double>(w.Text().size());
}
BENCHMARK(BM_JsonWriteRecord);

void BM_JsonReadRecord(benchmark::State& state) {
    JsonWriter w;
    WriteRecord(w);
    const std::string text = w.TakeText();
    for (auto _ : state) {
        const std::optional<nlohmann::json> record = Aeon::Json::Parse(text);
        int sum = 0;
        for (const nlohmann::json& human : *Aeon::Json::FindArray(*record, "HumansRx")) {
            int level = 0;
            Aeon::Json::ReadValueMember(human, "LevelRx", level);
            sum += level;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_JsonReadRecord);

// SQLite skips rewriting pages whose content has not changed, so storing the same text again costs next to
// nothing. A real save differs all through (numbers change length and shift what follows), so the writes
// alternate between two texts that differ in every page.
std::string Shifted(std::string text) {
    text.insert(text.begin(), ' ');
    return text;
}

struct TwoValues {
    std::string values[2] = {Value50KB(), Shifted(Value50KB())};
    int next = 0;
    const std::string& Next() { return values[next++ & 1]; }
};

// One committed, synced write of a 50 KB value: what a save costs on this disk. Wall time, since most of it
// is waiting for the disk.
void BM_SqliteWrite50KB(benchmark::State& state) {
    Aeon::Testing::TempDirectory folder;
    auto opened = SqliteKeyValueStore::OpenInDataDir(folder.Path());
    if (!opened.store) {
        state.SkipWithError(opened.error.c_str());
        return;
    }
    TwoValues value;
    for (auto _ : state) {
        opened.store->Set("GameData", value.Next());
    }
    if (!opened.store->LastError().empty()) state.SkipWithError(opened.store->LastError().c_str());
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * value.values[0].size()));
}
BENCHMARK(BM_SqliteWrite50KB)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The whole save as the game does it: the write, then the flush into the database file.
void BM_SqliteWriteAndFlush50KB(benchmark::State& state) {
    Aeon::Testing::TempDirectory folder;
    auto opened = SqliteKeyValueStore::OpenInDataDir(folder.Path());
    if (!opened.store) {
        state.SkipWithError(opened.error.c_str());
        return;
    }
    TwoValues value;
    for (auto _ : state) {
        opened.store->Set("GameData", value.Next());
        opened.store->Flush();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * value.values[0].size()));
}
BENCHMARK(BM_SqliteWriteAndFlush50KB)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_SqliteRead50KB(benchmark::State& state) {
    Aeon::Testing::TempDirectory folder;
    auto opened = SqliteKeyValueStore::OpenInDataDir(folder.Path());
    if (!opened.store) {
        state.SkipWithError(opened.error.c_str());
        return;
    }
    const std::string value = Value50KB();
    opened.store->Set("GameData", value);
    for (auto _ : state) {
        std::optional<std::string> read = opened.store->Get("GameData");
        benchmark::DoNotOptimize(read);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * value.size()));
}
BENCHMARK(BM_SqliteRead50KB)->Unit(benchmark::kMicrosecond);

} // namespace
