#!/usr/bin/env bash
# Times loading and saving one claim of the demo hospital against its
# statements run bare: creates the hospital with `claimsdesk --create-demo`
# in a fresh SQLite data folder and in a fresh PostgreSQL database of a
# throwaway cluster, then runs bench_claimdata on each. A benchmark to run
# by hand, not a test.
#   tests/bench/claim-data.sh [runs] [admissions] [engines]
#   engines: "sqlite postgresql" (default), or one of them
# Build with -DCLAIMSDESK_BENCHMARKS=ON first.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
. "$root/tests/bench/workdir.sh"
bench_workdir claimdata
bench_on_demo "${CLAIMSDESK_BUILD_DIR:-$root/build}/tests/bench_claimdata" "${1:-5}" "${2:-20000}" \
  "${3:-sqlite postgresql}" bench_claimdata
