#!/usr/bin/env bash
# Builds the fuzz targets with clang++ and libFuzzer in a tree of their own, then runs each for a bounded time.
#   scripts/fuzz.sh [SECONDS_EACH] [BUILD_DIR]
# Seeds: fuzz/corpus/<target>/ and, for the scene and prefab loader, every shipped scene and window file. Inputs
# that crash are kept in BUILD_DIR/artifacts. Exits 77 (skipped) when clang++ or libFuzzer is missing.
set -euo pipefail

seconds="${1:-25}"
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${2:-$root/build/fuzz}"

if ! command -v clang++ >/dev/null 2>&1; then
  echo "fuzz: clang++ is not installed (scripts/setup.sh installs it); skipped"
  exit 77
fi
probe="$(mktemp -d)"
trap 'rm -rf "$probe"' EXIT
echo 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }' > "$probe/p.cpp"
if ! clang++ -fsanitize=fuzzer "$probe/p.cpp" -o "$probe/p" >/dev/null 2>&1; then
  echo "fuzz: libFuzzer is not available to clang++ (libclang-rt-14-dev); skipped"
  exit 77
fi

launcher=()
if command -v ccache >/dev/null 2>&1; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_C_COMPILER=clang -DAEON_FUZZ=ON -DAEON_TESTS=OFF -DAEON_BENCH=OFF "${launcher[@]}" >/dev/null
cmake --build "$build" -j"${AEON_FUZZ_JOBS:-5}" --target fuzz_saved_game fuzz_prefab

mkdir -p "$build/artifacts"
status=0
for target in saved_game prefab; do
  corpus="$build/corpus/$target"
  rm -rf "$corpus"
  mkdir -p "$corpus"
  cp "$root/fuzz/corpus/$target/"* "$corpus/"
  if [ "$target" = prefab ]; then
    find "$root/resources/Scenes" "$root/resources/Windows" -name '*.json' -size -64k -exec cp -t "$corpus" {} +
  fi
  echo "fuzz: $target for ${seconds}s from $(ls "$corpus" | wc -l) seeds"
  if ! "$build/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
      -print_final_stats=1 -artifact_prefix="$build/artifacts/$target-" "$corpus" 2>"$build/fuzz_$target.log"; then
    echo "fuzz: $target found a fault; see $build/fuzz_$target.log and $build/artifacts"
    tail -40 "$build/fuzz_$target.log"
    status=1
  else
    grep -E "stat::number_of_executed_units|stat::peak_rss_mb" "$build/fuzz_$target.log" || true
  fi
done
exit $status
