#!/usr/bin/env bash
# What a clean build costs: configures the source tree into a throwaway
# folder, builds it with the compiler cache off, and reports the CPU time of
# the whole build (user and system) and of the ten most expensive files.
# A benchmark to run by hand, not a test.
#   tests/bench/build-cost.sh [build type] [jobs] [extra cmake arguments...]
#   build type: the test command's (default) or RelWithDebInfo, the run command's
#   CLAIMSDESK_BUILD_TARGET=claimsdesk builds one target alone (the run
#   command builds the program alone; the test command builds everything)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
type=${1:-}
jobs=${2:-$(nproc)}
shift $(( $# > 2 ? 2 : $# ))

. "$root/tests/bench/workdir.sh"
bench_workdir build-cost

# Every compile and link runs under this launcher, which appends the CPU
# seconds it took (user, system) and its output file to one log.
log="$work/cost.log"
launcher="$work/launch.sh"
cat >"$launcher" <<EOF
#!/bin/sh
out=\$(printf '%s\n' "\$@" | sed -n '/^-o\$/{n;p;q}')
exec /usr/bin/time -a -o "$log" -f "%U %S \$out" "\$@"
EOF
chmod +x "$launcher"

args=(-S "$root" -B "$work/build" -G Ninja
      -DCMAKE_CXX_COMPILER_LAUNCHER="$launcher" -DCMAKE_CXX_LINKER_LAUNCHER="$launcher")
[ -n "$type" ] && args+=(-DCMAKE_BUILD_TYPE="$type")
cmake "${args[@]}" "$@" >/dev/null

start=$(date +%s.%N)
target_args=()
[ -n "${CLAIMSDESK_BUILD_TARGET:-}" ] && target_args=(--target "$CLAIMSDESK_BUILD_TARGET")
CCACHE_DISABLE=1 cmake --build "$work/build" "${target_args[@]}" -- -j"$jobs" >/dev/null
end=$(date +%s.%N)

awk -v wall="$(echo "$end - $start" | bc)" -v root="$root/" -v build="$work/build/" '
  { u += $1; s += $2; cost[$3] += $1 + $2; n++ }
  END {
    printf "clean build: %d commands, %.1f CPU-minutes (user %.1f, system %.1f), %.0f s wall\n",
           n, (u + s) / 60, u / 60, s / 60, wall
    print "most expensive (CPU seconds):"
    for (f in cost) printf "%8.1f  %s\n", cost[f], f | "sort -rn | head -10"
  }' "$log"
