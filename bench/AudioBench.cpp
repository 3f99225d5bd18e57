// Start-up cost of sound: synthesizing the whole bank, its heaviest clip alone, and reading the bank back from the
// data folder's sound cache instead.

#include <benchmark/benchmark.h>

#include "engine/audio/ClipCache.h"
#include "game/sound/SoundBank.h"
#include "game/sound/SoundLibrary.h"
#include "tests/support/engine/TempDirectory.h"

static void BM_SoundBankBuild(benchmark::State& state) {
    for (auto _ : state) {
        Tessel::Aeonfold::SoundBank bank;
        benchmark::DoNotOptimize(bank.Clips().data());
    }
}
BENCHMARK(BM_SoundBankBuild)->Unit(benchmark::kMillisecond);

static void BM_SoundBankBackgroundMusic(benchmark::State& state) {
    for (auto _ : state) {
        auto clip = Tessel::Aeonfold::SoundBank::MakeClip("BackgroundMusic");
        benchmark::DoNotOptimize(clip.get());
    }
}
BENCHMARK(BM_SoundBankBackgroundMusic)->Unit(benchmark::kMillisecond);

// What a second start does instead of synthesizing: every clip read whole and checked against its sum.
static void BM_SoundCacheReadBank(benchmark::State& state) {
    Aeon::Testing::TempDirectory folder;
    const Aeon::Audio::ClipCache cache(folder.Path());
    const Tessel::Aeonfold::SoundBank bank;
    for (const auto& clip : bank.Clips())
        cache.Write(*clip, Tessel::Aeonfold::SoundLibrary::RecipeKey(clip->Name()));
    for (auto _ : state) {
        for (const auto& entry : Tessel::Aeonfold::SoundBank::Entries()) {
            auto clip = cache.Read(entry.name, Tessel::Aeonfold::SoundLibrary::RecipeKey(entry.name));
            if (!clip) state.SkipWithError("a kept clip did not read back");
            benchmark::DoNotOptimize(clip.get());
        }
    }
}
BENCHMARK(BM_SoundCacheReadBank)->Unit(benchmark::kMillisecond);
