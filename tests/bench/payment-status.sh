#!/usr/bin/env bash
# Times a year's payment-status report as its dialog runs it (the user's
# rows prepared, the report laid out and written to PDF, the rows cleared)
# on the demo hospital, on a fresh SQLite data folder and a fresh PostgreSQL
# database of a throwaway cluster (bench_paymentstatus on each), against the
# statements it ran, run bare. A benchmark to run by hand, not a test.
#   tests/bench/payment-status.sh [runs] [admissions] [engines]
#   engines: "sqlite postgresql" (default), or one of them
# Build with -DCLAIMSDESK_BENCHMARKS=ON first.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
. "$root/tests/bench/workdir.sh"
bench_workdir paymentstatus
bench_on_demo "${CLAIMSDESK_BUILD_DIR:-$root/build}/tests/bench_paymentstatus" "${1:-5}" "${2:-20000}" \
  "${3:-sqlite postgresql}" bench_paymentstatus
