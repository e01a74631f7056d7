#!/usr/bin/env bash
# Times opening the entry windows (All Case Rates, New schedule, old
# schedule, direct filing) on a saved claim of the demo hospital each against the reads of the opening run bare: creates the hospital
# with `claimsdesk --create-demo` in a fresh SQLite data folder and in a
# fresh PostgreSQL database of a throwaway cluster, then runs
# bench_entrywindow on each. A benchmark to run by hand, not a test.
#   tests/bench/entry-window.sh [runs] [admissions] [engines]
#   engines: "sqlite postgresql" (default), or one of them
# Build with -DCLAIMSDESK_BENCHMARKS=ON first.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
. "$root/tests/bench/workdir.sh"
bench_workdir entrywindow
bench_on_demo "${CLAIMSDESK_BUILD_DIR:-$root/build}/tests/bench_entrywindow" "${1:-5}" "${2:-20000}" \
  "${3:-sqlite postgresql}" bench_entrywindow
