// The built program as a player starts it, one process per iteration: the time from starting it to its first frame
// (headless), to its first game picture (screenshot, and the window when a display is there: run under xvfb-run),
// the headless speed over one game day, fresh and late, and the peak memory of each (the largest resident size the
// system saw).
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/LateGame.h"
#include "tests/support/engine/TempDirectory.h"

extern char** environ;

namespace {

struct Run {
    bool ok = false;
    double seconds = 0;
    double peakMiB = 0;
};

// The program measured: the one built beside the benchmarks, or AEONFOLD_BENCH_BINARY (another build of it, for a
// before-and-after comparison in one sitting).
const char* Binary() {
    const char* other = std::getenv("AEONFOLD_BENCH_BINARY");
    return other && *other ? other : AEONFOLD_BINARY;
}

Run RunProgram(std::vector<std::string> args) {
    args.insert(args.begin(), Binary());
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    Run run;
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, Binary(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return run;
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid) return run;
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.peakMiB = static_cast<double>(usage.ru_maxrss) / 1024.0; // kilobytes on Linux
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return run;
}

enum Mode { Headless, Screenshot, Window };

// A window's sound: as this machine has it (often none: the game then makes no samples at all), or a device that
// takes every sample in real time. SDL's disk driver is such a device, writing into nothing; it is what a sound card
// costs the program, on a machine that has none.
enum Sound { AsTheMachineHasIt, Device };

// Sets the child's audio driver for the lifetime of this, and puts back what was there.
class SoundFor {
public:
    explicit SoundFor(int sound) {
        if (sound != Device) return;
        Save("SDL_AUDIODRIVER", _driver, _hadDriver);
        Save("SDL_DISKAUDIOFILE", _file, _hadFile);
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
        _set = true;
    }
    ~SoundFor() {
        if (!_set) return;
        Restore("SDL_AUDIODRIVER", _driver, _hadDriver);
        Restore("SDL_DISKAUDIOFILE", _file, _hadFile);
    }
    SoundFor(const SoundFor&) = delete;
    SoundFor& operator=(const SoundFor&) = delete;

private:
    static void Save(const char* name, std::string& value, bool& had) {
        const char* v = std::getenv(name);
        had = v != nullptr;
        if (v) value = v;
    }
    static void Restore(const char* name, const std::string& value, bool had) {
        if (had)
            setenv(name, value.c_str(), 1);
        else
            unsetenv(name);
    }
    std::string _driver, _file;
    bool _hadDriver = false, _hadFile = false, _set = false;
};
constexpr const char* OneFrame = "0.016";

// Milliseconds from "Aeonfold starting" to "First game picture shown" in a window's log, or a negative number.
double FirstPictureMs(const std::filesystem::path& log) {
    std::ifstream in(log);
    std::string line;
    double start = -1, shown = -1;
    // Lines start "YYYY-MM-DD HH:MM:SS.mmm"; the date is skipped (a run over midnight is not measured).
    auto stamp = [](const std::string& l) {
        int h = 0, m = 0, s = 0, ms = 0;
        const size_t space = l.find(' ');
        const char* time = space == std::string::npos ? l.c_str() : l.c_str() + space + 1;
        return std::sscanf(time, "%d:%d:%d.%d", &h, &m, &s, &ms) == 4 ? ((h * 60 + m) * 60 + s) * 1000.0 + ms : -1.0;
    };
    while (std::getline(in, line)) {
        if (line.find("Aeonfold starting") != std::string::npos) start = stamp(line);
        if (line.find("First game picture shown") != std::string::npos) shown = stamp(line);
    }
    return start >= 0 && shown >= start ? shown - start : -1;
}

// Start-up to the first frame (headless) or the first game picture (a screenshot written, a window's picture shown
// as its log says): runs of one frame with a new game each time. Headless runs start in a fresh data folder every
// time; the picture modes keep one data folder across the runs, as a player's computer keeps it, so that the
// rasters kept from the first run are read back by the later ones (the best run is the figure). A window with a sound
// device plays on for a second, long enough to make its clips and keep them: the first run is a fresh data folder's
// start, the later ones read the clips back.
void BM_ProgramFirstFrame(benchmark::State& state) {
    const auto mode = static_cast<Mode>(state.range(0));
    const bool late = state.range(1) != 0;
    const SoundFor sound(state.range(2));
    if (mode == Window && !std::getenv("DISPLAY")) {
        state.SkipWithError("no display (run under xvfb-run)");
        return;
    }
    Aeon::Testing::TempDirectory kept;
    double best = 1e9, bestWall = 1e9, first = -1, peak = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Aeon::Testing::TempDirectory fresh;
        const std::filesystem::path data = mode == Headless ? fresh.Path() : kept.Path();
        std::error_code ec;
        for (const char* file : {"store.db", "store.db-wal", "store.db-shm", "aeonfold.log"})
            std::filesystem::remove(data / file, ec);
        if (late && !Aeon::Testing::SeedLateGame(data)) state.SkipWithError("cannot seed the late game");
        std::vector<std::string> args = {"--seconds", state.range(2) == Device ? "1" : OneFrame, "--data-dir",
                                         data.string()};
        if (mode == Headless) args.push_back("--headless");
        if (mode == Screenshot) args.insert(args.end(), {"--screenshot", (data / "shot.png").string()});
        state.ResumeTiming();
        const Run run = RunProgram(args);
        if (!run.ok) {
            state.SkipWithError("the program failed");
            break;
        }
        const double ms = mode == Window ? FirstPictureMs(data / "aeonfold.log") : run.seconds * 1000.0;
        if (first < 0) first = ms;
        best = std::min(best, ms);
        bestWall = std::min(bestWall, run.seconds * 1000.0);
        peak = std::max(peak, run.peakMiB);
    }
    state.counters["best_ms"] = best;
    state.counters["first_run_ms"] = first;
    state.counters["best_process_ms"] = bestWall; // the whole run of one frame, closing down included
    state.counters["peak_MiB"] = peak;
}
BENCHMARK(BM_ProgramFirstFrame)
    ->ArgNames({"mode", "late_game", "sound"})
    ->Args({Headless, 0, AsTheMachineHasIt})
    ->Args({Headless, 1, AsTheMachineHasIt})
    ->Args({Screenshot, 0, AsTheMachineHasIt})
    ->Args({Window, 0, AsTheMachineHasIt})
    ->Args({Window, 0, Device})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->UseRealTime();

// One game day headless, start-up included: game seconds per wall second and the peak memory.
void BM_ProgramHeadlessDay(benchmark::State& state) {
    const bool late = state.range(0) != 0;
    constexpr double day = 86400;
    double wall = 0, peak = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Aeon::Testing::TempDirectory data;
        if (late && !Aeon::Testing::SeedLateGame(data.Path())) state.SkipWithError("cannot seed the late game");
        state.ResumeTiming();
        const Run run = RunProgram({"--headless", "--seconds", "86400", "--data-dir", data.Path().string()});
        if (!run.ok) {
            state.SkipWithError("the program failed");
            break;
        }
        wall += run.seconds;
        peak = std::max(peak, run.peakMiB);
    }
    state.counters["game_s_per_wall_s"] = day * static_cast<double>(state.iterations()) / wall;
    state.counters["peak_MiB"] = peak;
}
BENCHMARK(BM_ProgramHeadlessDay)
    ->ArgName("late_game")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kSecond)
    ->Iterations(1)
    ->UseRealTime();

// Peak memory of a window that plays the late game for ten seconds from a fresh data folder (under xvfb-run when
// there is no screen): with a sound device, the clips are made during those seconds.
void BM_ProgramWindowMemory(benchmark::State& state) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("no display (run under xvfb-run)");
        return;
    }
    const SoundFor sound(state.range(0));
    double peak = 0;
    for (auto _ : state) {
        Aeon::Testing::TempDirectory data;
        if (!Aeon::Testing::SeedLateGame(data.Path())) state.SkipWithError("cannot seed the late game");
        const Run run = RunProgram({"--seconds", "10", "--data-dir", data.Path().string()});
        if (!run.ok) {
            state.SkipWithError("the program failed");
            break;
        }
        peak = std::max(peak, run.peakMiB);
    }
    state.counters["peak_MiB"] = peak;
}
BENCHMARK(BM_ProgramWindowMemory)
    ->ArgName("sound")
    ->Arg(AsTheMachineHasIt)
    ->Arg(Device)
    ->Unit(benchmark::kSecond)
    ->Iterations(1)
    ->UseRealTime();

} // namespace
