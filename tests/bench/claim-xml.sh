#!/usr/bin/env bash
# Times writing the claim XML file of a transmittal of 1,000 demo claims
# against reading its rows bare (the same procedure calls), on a fresh
# SQLite data folder and a fresh PostgreSQL database of a throwaway cluster
# (bench_claimxml on each). A benchmark to run by hand, not a test.
#   tests/bench/claim-xml.sh [runs] [admissions] [engines]
#   engines: "sqlite postgresql" (default), or one of them
# Build with -DCLAIMSDESK_BENCHMARKS=ON first.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
. "$root/tests/bench/workdir.sh"
bench_workdir claimxml
bench_on_demo "${CLAIMSDESK_BUILD_DIR:-$root/build}/tests/bench_claimxml" "${1:-5}" "${2:-2500}" \
  "${3:-sqlite postgresql}" bench_claimxml
