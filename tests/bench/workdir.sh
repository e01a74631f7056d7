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
