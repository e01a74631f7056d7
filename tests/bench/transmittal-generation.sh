#!/usr/bin/env bash
# Times generating a transmittal of 1,000 claims of the demo hospital
# against its statements run bare, on a fresh SQLite data folder and a fresh
# PostgreSQL database of a throwaway cluster (bench_transmittal on each). A
# benchmark to run by hand, not a test.
#   tests/bench/transmittal-generation.sh [runs] [admissions] [engines]
#   engines: "sqlite postgresql" (default), or one of them
# Build with -DCLAIMSDESK_BENCHMARKS=ON first.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
. "$root/tests/bench/workdir.sh"
bench_workdir transmittal
bench_on_demo "${CLAIMSDESK_BUILD_DIR:-$root/build}/tests/bench_transmittal" "${1:-5}" "${2:-2000}" \
  "${3:-sqlite postgresql}" bench_transmittal
