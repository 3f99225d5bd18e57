#!/usr/bin/env bash
# Sets up, builds everything (game, tests, benchmarks) and runs every test.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$root/scripts/setup.sh"
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build "$root/build"
cd "$root/build"
ctest --output-on-failure -j "$(nproc)" "$@"
