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
build=${CLAIMSDESK_BUILD_DIR:-$root/build}
exe="$build/app/claimsdesk"
bench="$build/tests/bench_claimdata"
runs=${1:-5}
admissions=${2:-20000}
engines=${3:-"sqlite postgresql"}
for f in "$exe" "$bench"; do
  [ -x "$f" ] || { echo "Build first (with -DCLAIMSDESK_BENCHMARKS=ON): $f is missing" >&2; exit 1; }
done

. "$root/tests/bench/workdir.sh"
bench_workdir claimdata

for engine in $engines; do
  config="$work/config-$engine"
  mkdir -p "$config/ClaimsDesk"
  if [ "$engine" = sqlite ]; then
    printf '[Connection]\nEngine=sqlite\nDataFolder=%s\n' "$work/data" >"$config/ClaimsDesk/claimsdesk.ini"
    XDG_CONFIG_HOME="$config" "$exe" --create-demo --admissions "$admissions" >/dev/null
    "$bench" "$runs" --sqlite "$work/data"
  else
    "$root/scripts/pg-cluster.sh" start "$info" >/dev/null
    socket="$(cat "$info")/sock"
    createdb -h "$socket" -U postgres bench_claimdata
    printf '[Connection]\nEngine=postgresql\nHost=%s\nPort=5432\nDatabase=bench_claimdata\nUser=postgres\n' "$socket" \
      >"$config/ClaimsDesk/claimsdesk.ini"
    XDG_CONFIG_HOME="$config" "$exe" --create-demo --admissions "$admissions" >/dev/null
    "$bench" "$runs" --postgres "$socket" bench_claimdata
  fi
done
