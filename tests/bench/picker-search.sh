#!/usr/bin/env bash
# Times the pickers' searches by a typed name (members, employers, purging,
# the user rights' employees, follow-up's claims with a Claim Form 1) on the
# demo hospital against their statements run bare, and prints the plan of
# each statement: on a fresh SQLite data folder and a fresh PostgreSQL
# database of a throwaway cluster (bench_pickers on each). A benchmark to
# run by hand, not a test.
#   tests/bench/picker-search.sh [runs] [admissions] [engines]
#   engines: "sqlite postgresql" (default), or one of them
# Build with -DCLAIMSDESK_BENCHMARKS=ON first.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
. "$root/tests/bench/workdir.sh"
bench_workdir pickers
bench_on_demo "${CLAIMSDESK_BUILD_DIR:-$root/build}/tests/bench_pickers" "${1:-5}" "${2:-20000}" \
  "${3:-sqlite postgresql}" bench_pickers
