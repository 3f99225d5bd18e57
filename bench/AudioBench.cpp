// Start-up cost of sound: synthesizing the whole bank, and its heaviest clip alone.

#include <benchmark/benchmark.h>

#include "game/sound/SoundBank.h"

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
