#!/usr/bin/env bash
# Times saving demo computations against the statements each save runs,
# run bare: one of ten doctors in the All Case Rates, the New schedule's and
# the old schedule's in-patient window, and a visit of each of the two
# schedules. Creates the
# hospital with `claimsdesk --create-demo` in a fresh SQLite data folder and
# in a fresh PostgreSQL database of a throwaway cluster, then runs
# bench_computationsave on each. A benchmark to run by hand, not a test.
#   tests/bench/computation-save.sh [runs] [admissions] [engines]
#   engines: "sqlite postgresql" (default), or one of them
# Build with -DCLAIMSDESK_BENCHMARKS=ON first.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
. "$root/tests/bench/workdir.sh"
bench_workdir computationsave
bench_on_demo "${CLAIMSDESK_BUILD_DIR:-$root/build}/tests/bench_computationsave" "${1:-5}" "${2:-20000}" \
  "${3:-sqlite postgresql}" bench_computationsave
