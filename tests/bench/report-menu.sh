#!/usr/bin/env bash
# Times the report menu's preparations for a month of the demo hospital (the
# monthly summary of activities and the daily deductions and claims) against
# the month's admissions read bare: creates the demo with `claimsdesk
# --create-demo` in a fresh SQLite data folder and in a fresh PostgreSQL
# database of a throwaway cluster, then runs bench_reportmenu on each. A
# benchmark to run by hand, not a test.
#   tests/bench/report-menu.sh [runs] [admissions] [engines]
#   engines: "sqlite postgresql" (default), or one of them
# Build with -DCLAIMSDESK_BENCHMARKS=ON first.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
. "$root/tests/bench/workdir.sh"
bench_workdir reportmenu
bench_on_demo "${CLAIMSDESK_BUILD_DIR:-$root/build}/tests/bench_reportmenu" "${1:-5}" "${2:-20000}" \
  "${3:-sqlite postgresql}" bench_reportmenu
