#!/usr/bin/env bash
# A throwaway PostgreSQL cluster for the tests: trust authentication, a Unix
# socket in a temporary folder, no TCP. PostgreSQL refuses to run as root, so
# as root the cluster belongs to Debian's "postgres" user.
#   pg-cluster.sh start INFO_FILE   starts it; INFO_FILE receives the socket folder
#   pg-cluster.sh stop  INFO_FILE   stops it and removes its folders
set -euo pipefail
cmd=${1:?start or stop}
info=${2:?info file}

bindir=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)
[ -x "$bindir/initdb" ] || { echo "PostgreSQL server binaries not found (install postgresql)" >&2; exit 1; }

as_owner() {
  if [ "$(id -u)" = 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi
}

case "$cmd" in
start)
  if [ -f "$info" ]; then "$0" stop "$info" || true; fi
  base=$(mktemp -d /tmp/claimsdesk-pg.XXXXXX)
  mkdir -p "$base/data" "$base/sock"
  if [ "$(id -u)" = 0 ]; then chown -R postgres: "$base"; chmod 755 "$base"; fi
  as_owner "$bindir/initdb" -D "$base/data" -A trust -U postgres -E UTF8 --locale=C.UTF-8 >"$base/initdb.log" 2>&1 \
    || { cat "$base/initdb.log" >&2; exit 1; }
  # The server runs on UTC: the program sets its session's zone when it connects.
  as_owner "$bindir/pg_ctl" -D "$base/data" -l "$base/server.log" -w -t 60 \
    -o "-c timezone=UTC -k $base/sock -c listen_addresses= -c fsync=off -c synchronous_commit=off -c full_page_writes=off -c max_connections=200" \
    start >/dev/null || { cat "$base/server.log" >&2; exit 1; }
  mkdir -p "$(dirname "$info")"
  printf '%s\n' "$base" >"$info"
  echo "PostgreSQL test cluster on socket $base/sock"
  ;;
stop)
  [ -f "$info" ] || exit 0
  base=$(cat "$info")
  if [ -d "$base/data" ]; then
    as_owner "$bindir/pg_ctl" -D "$base/data" -m immediate -w stop >/dev/null 2>&1 || true
  fi
  rm -rf "$base" "$info"
  ;;
*) echo "usage: $0 start|stop INFO_FILE" >&2; exit 2 ;;
esac
