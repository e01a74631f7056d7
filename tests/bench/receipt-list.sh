#!/usr/bin/env bash
# Times the receipt and voucher list's reload at each keystroke of its
# search over the demo hospital's receipts, on a fresh SQLite data folder and
# a fresh PostgreSQL database of a throwaway cluster (bench_receiptlist on
# each), against the reload's statements run bare. A benchmark to run by
# hand, not a test.
#   tests/bench/receipt-list.sh [runs] [admissions] [engines]
#   engines: "sqlite postgresql" (default), or one of them
# Build with -DCLAIMSDESK_BENCHMARKS=ON first.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
. "$root/tests/bench/workdir.sh"
bench_workdir receiptlist
bench_on_demo "${CLAIMSDESK_BUILD_DIR:-$root/build}/tests/bench_receiptlist" "${1:-5}" "${2:-20000}" \
  "${3:-sqlite postgresql}" bench_receiptlist
