#!/usr/bin/env bash
# Times the distribution and the manual allocation of a demo claim of 2,000
# items and the compensable-medicine viewer's search at each keystroke
# against the statements they run, run bare: creates the hospital with
# `claimsdesk --create-demo` in a fresh SQLite data folder and in a fresh
# PostgreSQL database of a throwaway cluster, then runs bench_compensable on
# each. A benchmark to run by hand, not a test.
#   tests/bench/compensable-items.sh [runs] [admissions] [engines]
#   engines: "sqlite postgresql" (default), or one of them
# Build with -DCLAIMSDESK_BENCHMARKS=ON first.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
. "$root/tests/bench/workdir.sh"
bench_workdir compensable
bench_on_demo "${CLAIMSDESK_BUILD_DIR:-$root/build}/tests/bench_compensable" "${1:-5}" "${2:-2000}" \
  "${3:-sqlite postgresql}" bench_compensable
