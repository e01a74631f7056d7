#!/usr/bin/env bash
# Times Claim Form 2 of demo claims of each period printed up to the viewer
# (the claim, its lookups and doctors read, every page's template opened and
# filled) against the statements the print ran, run bare, on a fresh SQLite
# data folder and a fresh PostgreSQL database of a throwaway cluster
# (bench_claimform2 on each). A benchmark to run by hand, not a test.
#   tests/bench/claim-form-2.sh [runs] [admissions] [engines]
#   engines: "sqlite postgresql" (default), or one of them
# Build with -DCLAIMSDESK_BENCHMARKS=ON first.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
. "$root/tests/bench/workdir.sh"
bench_workdir claimform2
bench_on_demo "${CLAIMSDESK_BUILD_DIR:-$root/build}/tests/bench_claimform2" "${1:-5}" "${2:-20000}" \
  "${3:-sqlite postgresql}" bench_claimform2
