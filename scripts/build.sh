#!/usr/bin/env bash
# Configures and builds into build/ (the program folder is build/bin/).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-Release}" >/dev/null
cmake --build "$root/build" --parallel "$(nproc)"
