#!/usr/bin/env bash
# Times Claim Form 1's member number at each keystroke (the member's
# accounts read for every character; his confinements in other hospitals
# are read by his look-up, not by a keystroke) on the demo hospital against the statements run bare, on a
# fresh SQLite data folder and a fresh PostgreSQL database of a throwaway
# cluster (bench_form1 on each). A benchmark to run by hand, not a test.
#   tests/bench/form1-member-number.sh [runs] [admissions] [engines]
#   engines: "sqlite postgresql" (default), or one of them
# Build with -DCLAIMSDESK_BENCHMARKS=ON first.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
. "$root/tests/bench/workdir.sh"
bench_workdir form1
bench_on_demo "${CLAIMSDESK_BUILD_DIR:-$root/build}/tests/bench_form1" "${1:-5}" "${2:-20000}" \
  "${3:-sqlite postgresql}" bench_form1
