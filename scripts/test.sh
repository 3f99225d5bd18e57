#!/usr/bin/env bash
# Sets up, then checks and tests everything, as CI does:
#   1. formatting (clang-format) of every C++ file, the configuration and art generators' outputs, the layers
#   2. GCC with AddressSanitizer and UndefinedBehaviorSanitizer: game, tools, tests; every test (build-asan/)
#   3. GCC, Release, warnings as errors: game, tools, tests, benchmarks; every test          (build/)
#   4. Clang, Release, warnings as errors: game, tools, tests, benchmarks; every test         (build-clang/)
# Arguments go to every ctest run (for example -R test_engine_rx). AEON_JOBS sets the parallel jobs (default: all
# cores); ccache is used when it is installed.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$root/scripts/setup.sh"

jobs="${AEON_JOBS:-$(nproc)}"
launcher=()
if command -v ccache >/dev/null 2>&1; then
  launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  # Paths relative to the checkout, so that another clone of it finds the same cache entries.
  export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$root}" CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-1}"
fi

summary=()
step() {
  local name="$1"
  shift
  local start=$SECONDS
  echo "== $name"
  "$@"
  summary+=("$(printf '%-44s %4d s' "$name" $((SECONDS - start)))")
}

check_format() {
  local files
  mapfile -t files < <(cd "$root" && git ls-files '*.h' '*.hpp' '*.cpp')
  (cd "$root" && clang-format --dry-run -Werror "${files[@]}")
  echo "formatting: ${#files[@]} files as .clang-format wants them"
}

check_sources() {
  python3 "$root/resources/Config/generate.py" --check
  echo "configuration: the files are what the formulas give"
  python3 "$root/resources/Art/generate.py" --check
  python3 "$root/scripts/check_layers.py" "$root"
}

# build_and_test <build dir> <cmake options...>; extra_ctest_args go to that build's ctest run.
extra_ctest_args=()
build_and_test() {
  local dir="$root/$1"
  shift
  cmake -S "$root" -B "$dir" -G Ninja -DAEON_WERROR=ON "${launcher[@]}" "$@" >/dev/null
  cmake --build "$dir" -j "$jobs"
  # A test that hangs fails after a quarter of an hour instead of holding the whole run to CI's limit.
  (cd "$dir" && ctest --output-on-failure --timeout 900 -j "$jobs" "${extra_ctest_args[@]}" "${ctest_args[@]}")
}

ctest_args=("$@")
sanitizers="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
# Leaks fail the run; undefined behaviour stops the test that has it, with the stack.
export ASAN_OPTIONS="detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$root/scripts/lsan-suppressions.txt"

# The three build folders take about 4.5 GB together; a full disk would only show as a failed link minutes in.
free_kib=$(df -Pk "$root" | awk 'NR == 2 { print $4 }')
if [[ -n "$free_kib" && "$free_kib" -lt $((5 * 1024 * 1024)) ]]; then
  echo "test.sh: only $((free_kib / 1024)) MiB free under $root; the three builds need about 4.5 GB" >&2
fi

total=$SECONDS
step "formatting" check_format
step "generators and layers" check_sources
# The kill and stop-signal runs time the program against the wall clock: under the sanitizers' slowdown they test
# the machine's load, not the program, so they run in the two release builds only.
extra_ctest_args=(-E "^test_e2e[.](Crash|StopSignals)[.]")
# A build type of its own: -O1 and line tables only keep the build quick and the reports readable. GCC's
# maybe-uninitialized analysis misfires inside the standard library's regex and function under the sanitizers'
# instrumentation, so that one warning is left to the other two builds. Each of the twenty-odd test programs
# carries the whole instrumented game: position-dependent programs (no relocation table for the sanitizers' data)
# and compressed line tables bring the folder from 5.1 to 3.1 GB; the reports keep their files and lines.
step "gcc address+undefined sanitizers (build-asan/)" build_and_test build-asan -DCMAKE_BUILD_TYPE=Sanitize \
  -DAEON_BENCH=OFF -DAEON_FUZZ_TEST=OFF "-DCMAKE_CXX_FLAGS=-O1 -g1 -gz -fno-pie -Wno-maybe-uninitialized $sanitizers" \
  "-DCMAKE_C_FLAGS=-O1 -g1 -gz -fno-pie $sanitizers" "-DCMAKE_EXE_LINKER_FLAGS=-no-pie -gz $sanitizers"
extra_ctest_args=()
step "gcc release (build/)" build_and_test build -DCMAKE_BUILD_TYPE=Release
step "clang release (build-clang/)" build_and_test build-clang -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DAEON_FUZZ_TEST=OFF

echo "== summary"
printf '%s\n' "${summary[@]}"
printf '%-44s %4d s\n' "all" $((SECONDS - total))
