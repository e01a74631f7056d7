#!/usr/bin/env bash
# Times the compensable-item review of a claim of 2,000 bill lines (its
# activation, and one tag change with the charge dump rebuilt) against the
# statements each runs, run bare: creates the hospital with `claimsdesk
# --create-demo` in a fresh SQLite data folder and in a fresh PostgreSQL
# database of a throwaway cluster, then runs bench_review on each. A
# benchmark to run by hand, not a test.
#   tests/bench/review.sh [runs] [admissions] [engines]
#   engines: "sqlite postgresql" (default), or one of them
# Build with -DCLAIMSDESK_BENCHMARKS=ON first.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
. "$root/tests/bench/workdir.sh"
bench_workdir review
bench_on_demo "${CLAIMSDESK_BUILD_DIR:-$root/build}/tests/bench_review" "${1:-5}" "${2:-20000}" \
  "${3:-sqlite postgresql}" bench_review
