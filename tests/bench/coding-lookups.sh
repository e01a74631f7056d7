#!/usr/bin/env bash
# Times the case-rate lookup's search per keystroke and the relative value
# scale's tree on the demo hospital's code tables: creates the demo with
# `claimsdesk --create-demo` in a fresh SQLite data folder and in a fresh
# PostgreSQL database of a throwaway cluster, then runs bench_coding on each.
# A benchmark to run by hand, not a test. The code tables do not grow with
# the admissions, so a small hospital is made by default.
#   tests/bench/coding-lookups.sh [runs] [admissions] [engines]
#   engines: "sqlite postgresql" (default), or one of them
# Build with -DCLAIMSDESK_BENCHMARKS=ON first.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
. "$root/tests/bench/workdir.sh"
bench_workdir coding
bench_on_demo "${CLAIMSDESK_BUILD_DIR:-$root/build}/tests/bench_coding" "${1:-5}" "${2:-500}" \
  "${3:-sqlite postgresql}" bench_coding
