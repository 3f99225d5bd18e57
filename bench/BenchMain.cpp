#include <benchmark/benchmark.h>

#include "engine/core/Log.h"

// The one entry point of the benchmark program; benchmark files only declare benchmarks.
int main(int argc, char** argv) {
    Aeon::Log::SetStderr(false);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
