#!/usr/bin/env bash
# Times the demo hospital: `claimsdesk --create-demo` into a fresh SQLite data
# folder and into a fresh PostgreSQL database of a throwaway cluster, a few
# runs of each, printing every run and the median. A benchmark to run by
# hand, not a test; the goal is well under a minute for 20,000 admissions.
#   tests/bench/demo-hospital.sh [runs] [admissions] [engines]
#   engines: "sqlite postgresql" (default), or one of them
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${CLAIMSDESK_BUILD_DIR:-$root/build}
exe="$build/app/claimsdesk"
runs=${1:-3}
admissions=${2:-20000}
engines=${3:-"sqlite postgresql"}
[ -x "$exe" ] || { echo "Build the program first: $exe is missing" >&2; exit 1; }

. "$root/tests/bench/workdir.sh"
bench_workdir bench

# The program reads its connection from its own settings file; each run gets
# a settings folder of its own.
settings() { # folder engine data-folder|database [socket]
  mkdir -p "$1/ClaimsDesk"
  if [ "$2" = sqlite ]; then
    printf '[Connection]\nEngine=sqlite\nDataFolder=%s\n' "$3" >"$1/ClaimsDesk/claimsdesk.ini"
  else
    printf '[Connection]\nEngine=postgresql\nHost=%s\nPort=5432\nDatabase=%s\nUser=postgres\n' "$4" "$3" \
      >"$1/ClaimsDesk/claimsdesk.ini"
  fi
}

# Runs the program once; prints the seconds it took.
timed() { # settings-folder
  local start end
  start=$(date +%s%N)
  XDG_CONFIG_HOME="$1" "$exe" --create-demo --admissions "$admissions" >"$work/last.log" 2>&1 \
    || { cat "$work/last.log" >&2; exit 1; }
  end=$(date +%s%N)
  awk -v ns=$((end - start)) 'BEGIN { printf "%.2f", ns / 1e9 }'
}

median() {
  printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else printf "%.2f\n", (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

for engine in $engines; do
  times=()
  if [ "$engine" = postgresql ]; then
    "$root/scripts/pg-cluster.sh" start "$info" >/dev/null
    socket="$(cat "$info")/sock"
  fi
  for i in $(seq 1 "$runs"); do
    config="$work/config-$engine-$i"
    if [ "$engine" = sqlite ]; then
      settings "$config" sqlite "$work/data-$i"
    else
      createdb -h "$socket" -U postgres "bench_$i"
      settings "$config" postgresql "bench_$i" "$socket"
    fi
    t=$(timed "$config")
    echo "$engine run $i: ${t} s  ($(tail -n 1 "$work/last.log"))"
    times+=("$t")
  done
  echo "$engine median of $runs runs, $admissions admissions: $(median "${times[@]}") s"
done
