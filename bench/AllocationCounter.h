#pragma once
#include <cstdint>

#include <benchmark/benchmark.h>

namespace Aeon::Bench {

// Counts every heap allocation of the benchmark program: this file's companion replaces the global operator new
// and delete. Read it around the timed loop to report allocations per iteration; the goal for steady-state frames,
// notifications and command executions is zero.
class AllocationCounter {
public:
    static int64_t Allocations();
    static int64_t Frees();
    static void Reset();

    // Sets the "allocs_per_iter" counter from the allocations made since `before`. Call it right after the timed
    // loop, before setting other counters: adding a counter allocates.
    static void Report(benchmark::State& state, int64_t before) {
        state.counters["allocs_per_iter"] =
            benchmark::Counter(static_cast<double>(Allocations() - before), benchmark::Counter::kAvgIterations);
    }
};

} // namespace Aeon::Bench
