#!/usr/bin/env bash
# Times the build-file classification search at each keystroke on the demo
# hospital's item lists, on a fresh SQLite data folder and a fresh
# PostgreSQL database of a throwaway cluster (bench_buildfiles on each). A
# benchmark to run by hand, not a test.
#   tests/bench/build-file-search.sh [runs] [admissions] [engines]
#   engines: "sqlite postgresql" (default), or one of them
# Build with -DCLAIMSDESK_BENCHMARKS=ON first.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
. "$root/tests/bench/workdir.sh"
bench_workdir buildfiles
bench_on_demo "${CLAIMSDESK_BUILD_DIR:-$root/build}/tests/bench_buildfiles" "${1:-5}" "${2:-2000}" \
  "${3:-sqlite postgresql}" bench_buildfiles
