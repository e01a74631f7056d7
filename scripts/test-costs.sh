#!/usr/bin/env bash
# Runs the tests of the test build (arguments go to ctest, e.g. -R entry) and
# writes the seconds each case took to tests/case-seconds.tsv, by which each
# program's cases are dealt into its parts. Run it after adding or changing
# long cases; a case not yet measured counts as a short one.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${CLAIMSDESK_TEST_BUILD_DIR:-$root/build-tests}
costs=$root/tests/case-seconds.tsv
times=$(mktemp -d)
trap 'rm -rf "$times"' EXIT
(cd "$build" && CLAIMSDESK_TEST_TIMES="$times" CLAIMSDESK_REQUIRE_PG=1 ctest --output-on-failure -j"$(nproc)" "$@")
cat "$times"/*.tsv > "$times/measured"
# A whole run replaces the figures; a run of some tests replaces theirs only.
if [ $# -gt 0 ] && [ -f "$costs" ]; then
  awk -F'\t' 'NR == FNR { seen[$1 FS $2] = 1; print; next } !(($1 FS $2) in seen)' "$times/measured" "$costs" > "$times/all"
else
  cp "$times/measured" "$times/all"
fi
LC_ALL=C sort -t "$(printf '\t')" -k1,1 -k2,2 "$times/all" > "$costs"
