#!/usr/bin/env bash
# Configures (once) and builds into ./build.
set -euo pipefail
# Separate build folders share the compiler cache.
export CCACHE_NOHASHDIR=true
root=$(cd "$(dirname "$0")/.." && pwd)
# Paths below the project folder hash as relative ones, so checkouts in other
# folders reuse each other's objects.
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$root}
build=${CLAIMSDESK_BUILD_DIR:-$root/build}
if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build "$build" -- -j"$(nproc)"
