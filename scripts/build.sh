#!/usr/bin/env bash
# Configures (once) and builds the targets named, or every target.
#   scripts/build.sh [build folder] [build type] [target...]
# The run command's build: ./build, RelWithDebInfo (optimised, with debug
# information), the program alone; the test command's: ./build-tests, Check
# (see CMakeLists.txt), the program and every test program.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-${CLAIMSDESK_BUILD_DIR:-$root/build}}
type=${2:-RelWithDebInfo}
if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE="$type" >/dev/null
fi
shift $(( $# > 2 ? 2 : $# ))
targets=()
for t in "$@"; do targets+=(--target "$t"); done
cmake --build "$build" "${targets[@]}" -- -j"$(nproc)"
