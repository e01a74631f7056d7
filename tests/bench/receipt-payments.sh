#!/usr/bin/env bash
# Times loading one official receipt that pays 500 claims into the entry by
# receipt, against the load's statements run bare: bench_payments on a fresh
# SQLite database and on a fresh database of a throwaway PostgreSQL cluster.
# A benchmark to run by hand, not a test.
#   tests/bench/receipt-payments.sh [runs] [payments]
# Build with -DCLAIMSDESK_BENCHMARKS=ON first.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
bench="${CLAIMSDESK_BUILD_DIR:-$root/build}/tests/bench_payments"
[ -x "$bench" ] || { echo "Build first (with -DCLAIMSDESK_BENCHMARKS=ON): $bench is missing" >&2; exit 1; }
. "$root/tests/bench/workdir.sh"
bench_workdir payments
"$root/scripts/pg-cluster.sh" start "$info" >/dev/null
"$bench" "${1:-5}" --payments "${2:-500}" --postgres "$(cat "$info")/sock"
