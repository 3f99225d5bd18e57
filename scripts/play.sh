#!/usr/bin/env bash
# Sets up, builds the game in Release and starts it; arguments go to the game (see `aeonfold --help`).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$root/scripts/setup.sh"
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=Release > /dev/null
cmake --build "$root/build" --target aeonfold
exec "$root/build/aeonfold" "$@"
