#!/usr/bin/env bash
# Times opening the in-patient and out-patient computation windows of the
# All Case Rates, the New schedule and the old schedule on demo claims against the
# statements the opening runs, run bare: creates the hospital with
# `claimsdesk --create-demo` in a fresh SQLite data folder and in a fresh
# PostgreSQL database of a throwaway cluster, then runs bench_computation on
# each. A benchmark to run by hand, not a test.
#   tests/bench/computation-window.sh [runs] [admissions] [engines]
#   engines: "sqlite postgresql" (default), or one of them
# Build with -DCLAIMSDESK_BENCHMARKS=ON first.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
. "$root/tests/bench/workdir.sh"
bench_workdir computation
bench_on_demo "${CLAIMSDESK_BUILD_DIR:-$root/build}/tests/bench_computation" "${1:-5}" "${2:-20000}" \
  "${3:-sqlite postgresql}" bench_computation
