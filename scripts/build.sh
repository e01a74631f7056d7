#!/usr/bin/env bash
# Configures (once) and builds.
#   scripts/build.sh [build folder] [build type]
# The run command's build: ./build, RelWithDebInfo (optimised, with debug
# information); the test command's: ./build-tests, Check (see CMakeLists.txt).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-${CLAIMSDESK_BUILD_DIR:-$root/build}}
type=${2:-RelWithDebInfo}
if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE="$type" >/dev/null
fi
cmake --build "$build" -- -j"$(nproc)"
