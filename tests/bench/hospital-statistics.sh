#!/usr/bin/env bash
# Times the mandatory monthly hospital report's new-report load for a month
# and for a year of the demo hospital, against the period's discharges read
# bare: creates the demo with `claimsdesk --create-demo` in a fresh SQLite
# data folder and in a fresh PostgreSQL database of a throwaway cluster, then
# runs bench_statistics on each. A benchmark to run by hand, not a test.
#   tests/bench/hospital-statistics.sh [runs] [admissions] [engines]
#   engines: "sqlite postgresql" (default), or one of them
# Build with -DCLAIMSDESK_BENCHMARKS=ON first.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
. "$root/tests/bench/workdir.sh"
bench_workdir statistics
bench_on_demo "${CLAIMSDESK_BUILD_DIR:-$root/build}/tests/bench_statistics" "${1:-5}" "${2:-20000}" \
  "${3:-sqlite postgresql}" bench_statistics
