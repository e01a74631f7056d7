# Sourced by the benchmark scripts: a throwaway folder in $work (readable by
# the postgres user that runs the test cluster), the cluster's info file in
# $info, and both removed when the script ends.
#   bench_workdir <name>        (needs $root)
bench_workdir() {
  work=$(mktemp -d "/tmp/claimsdesk-$1.XXXXXX")
  chmod 755 "$work"
  info="$work/pg-cluster.info"
  trap bench_cleanup EXIT
}
bench_cleanup() {
  "$root/scripts/pg-cluster.sh" stop "$info" >/dev/null 2>&1 || true
  rm -rf "$work"
}

# Makes the demo hospital with `claimsdesk --create-demo` on each engine (a
# fresh SQLite data folder, or a database of the throwaway cluster) and runs
# a benchmark program on it (needs $root, and $work from bench_workdir).
#   bench_on_demo <program> <runs> <admissions> "<engines>" <database name>
bench_on_demo() {
  local bench="$1" runs="$2" admissions="$3" engines="$4" name="$5"
  local build=${CLAIMSDESK_BUILD_DIR:-$root/build}
  local exe="$build/app/claimsdesk"
  for f in "$exe" "$bench"; do
    [ -x "$f" ] || { echo "Build first (with -DCLAIMSDESK_BENCHMARKS=ON): $f is missing" >&2; exit 1; }
  done
  for engine in $engines; do
    local config="$work/config-$engine"
    mkdir -p "$config/ClaimsDesk"
    if [ "$engine" = sqlite ]; then
      printf '[Connection]\nEngine=sqlite\nDataFolder=%s\n' "$work/data" >"$config/ClaimsDesk/claimsdesk.ini"
      XDG_CONFIG_HOME="$config" "$exe" --create-demo --admissions "$admissions" >/dev/null
      "$bench" "$runs" --sqlite "$work/data"
    else
      "$root/scripts/pg-cluster.sh" start "$info" >/dev/null
      local socket
      socket="$(cat "$info")/sock"
      createdb -h "$socket" -U postgres "$name"
      printf '[Connection]\nEngine=postgresql\nHost=%s\nPort=5432\nDatabase=%s\nUser=postgres\n' "$socket" "$name" \
        >"$config/ClaimsDesk/claimsdesk.ini"
      XDG_CONFIG_HOME="$config" "$exe" --create-demo --admissions "$admissions" >/dev/null
      # A hospital's database has been vacuumed and analyzed by the server
      # in the background long before: time the demo in that state.
      vacuumdb -h "$socket" -U postgres --analyze --quiet "$name"
      "$bench" "$runs" --postgres "$socket" "$name"
    fi
  done
}
