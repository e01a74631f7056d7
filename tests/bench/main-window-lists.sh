#!/usr/bin/env bash
# Times the main window's lists on the demo hospital: creates it with
# `claimsdesk --create-demo` in a fresh SQLite data folder and in a fresh
# PostgreSQL database of a throwaway cluster, then runs bench_mainwindow on
# each. A benchmark to run by hand, not a test.
#   tests/bench/main-window-lists.sh [runs] [admissions] [engines]
#   engines: "sqlite postgresql" (default), or one of them
# Build with -DCLAIMSDESK_BENCHMARKS=ON first.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
. "$root/tests/bench/workdir.sh"
bench_workdir lists
bench_on_demo "${CLAIMSDESK_BUILD_DIR:-$root/build}/tests/bench_mainwindow" "${1:-5}" "${2:-20000}" \
  "${3:-sqlite postgresql}" bench_lists
