#include <chrono>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/AllocationCounter.h"
#include "engine/rx/ReactiveCommand.h"
#include "engine/rx/ReactiveProperty.h"

using Aeon::Bench::AllocationCounter;

namespace {

// Nanoseconds of the timed loop spent on each subscriber call.
void ReportPerSubscriber(benchmark::State& state, std::chrono::steady_clock::duration loop, int subscribers) {
    const double ns = std::chrono::duration<double, std::nano>(loop).count();
    state.counters["ns_per_subscriber"] =
        ns / (static_cast<double>(state.iterations()) * static_cast<double>(subscribers));
}

// A value with N subscribers changes every iteration: the cost of one notification, which must not allocate.
void BM_ReactivePropertyNotify(benchmark::State& state) {
    const int subscribers = static_cast<int>(state.range(0));
    Aeon::Rx::ReactiveProperty<int> value(0);
    int64_t sink = 0;
    std::vector<Aeon::Rx::Disposable> subs;
    for (int i = 0; i < subscribers; ++i)
        subs.push_back(value.SubscribeChanges([&sink](const int& v) { sink += v; }));
    int next = 0;
    const int64_t before = AllocationCounter::Allocations();
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        value = ++next;
        benchmark::DoNotOptimize(sink);
    }
    const auto end = std::chrono::steady_clock::now();
    AllocationCounter::Report(state, before); // first: filling the counters allocates
    ReportPerSubscriber(state, end - start, subscribers);
}
BENCHMARK(BM_ReactivePropertyNotify)->Arg(10)->Arg(1);

// A command with N subscribers executes every iteration.
void BM_ReactiveCommandExecute(benchmark::State& state) {
    const int subscribers = static_cast<int>(state.range(0));
    Aeon::Rx::ReactiveCommand<int> command;
    int64_t sink = 0;
    std::vector<Aeon::Rx::Disposable> subs;
    for (int i = 0; i < subscribers; ++i)
        subs.push_back(command.Subscribe([&sink](const int& v) { sink += v; }));
    int next = 0;
    const int64_t before = AllocationCounter::Allocations();
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        command.Execute(++next);
        benchmark::DoNotOptimize(sink);
    }
    const auto end = std::chrono::steady_clock::now();
    AllocationCounter::Report(state, before); // first: filling the counters allocates
    ReportPerSubscriber(state, end - start, subscribers);
}
BENCHMARK(BM_ReactiveCommandExecute)->Arg(10)->Arg(1);

// A read-only view following a value: one change goes through the view to its 10 subscribers.
void BM_ReadOnlyViewNotify(benchmark::State& state) {
    Aeon::Rx::ReactiveProperty<int> source(0);
    Aeon::Rx::ReadOnlyReactiveProperty<int> view(source.AsObservable());
    int64_t sink = 0;
    std::vector<Aeon::Rx::Disposable> subs;
    for (int i = 0; i < 10; ++i)
        subs.push_back(view.Subscribe([&sink](const int& v) { sink += v; }));
    int next = 0;
    const int64_t before = AllocationCounter::Allocations();
    for (auto _ : state) {
        source = ++next;
        benchmark::DoNotOptimize(sink);
    }
    AllocationCounter::Report(state, before);
}
BENCHMARK(BM_ReadOnlyViewNotify);

} // namespace
