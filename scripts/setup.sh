#!/usr/bin/env bash
# Installs what the build, the program and the tests need, from Debian's
# packages, when something is missing. Quick when everything is there.
set -euo pipefail

packages=(
  g++ cmake ninja-build ccache pkg-config
  qt6-base-dev qt6-base-dev-tools libqt6sql6-sqlite libqt6sql6-psql
  libsqlite3-dev libgtest-dev
  postgresql
  libzint-dev libxlsxwriter-dev poppler-utils python3
  xvfb xauth
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
if [ "$(id -u)" != 0 ]; then
  command -v sudo >/dev/null || { echo "Run as root or install sudo to install: ${missing[*]}" >&2; exit 1; }
  sudo=sudo
fi
export DEBIAN_FRONTEND=noninteractive

# Another apt or dpkg may hold the package manager's locks a while: a new
# machine's own updates at boot, or the run and test commands started
# together. Setup waits for them up to this many seconds in all.
lock_wait=${CLAIMSDESK_SETUP_LOCK_WAIT:-300}
deadline=$((SECONDS + lock_wait))
exec 3>&2 # what setup says while a caller hides apt-get's own words

# The locks, where apt's configuration puts them (APT_CONFIG may move them).
lock_files() {
  local STATUS="" LISTS="" ARCHIVES=""
  eval "$(apt-config shell STATUS Dir::State::status/f LISTS Dir::State::lists/d ARCHIVES Dir::Cache::archives/d)"
  local admin=${STATUS%/*}
  echo "$admin/lock-frontend" "$admin/lock" "${LISTS%/}/lock" "${ARCHIVES%/}/lock"
}

# Who holds them, from the kernel's table of file locks; fails when nobody does.
lock_holders() {
  local f inode pid found=1
  for f in $(lock_files); do
    [ -e "$f" ] || continue
    inode=$(stat -c %i "$f")
    # "1: POSIX ADVISORY WRITE <pid> <major>:<minor>:<inode> 0 EOF"; a waiter's line has "->" second.
    for pid in $(awk -v inode="$inode" '$2 != "->" { n = split($6, id, ":"); if (id[n] == inode) print $5 }' \
                   /proc/locks 2>/dev/null | sort -u); do
      printf '  process %s (%s) holds %s\n' "$pid" "$(tr '\0\n' '  ' <"/proc/$pid/cmdline" 2>/dev/null | cut -c1-120)" "$f"
      found=0
    done
  done
  return "$found"
}

# What holds the package manager, for a message.
holding() {
  lock_holders || echo "  (no process named by the kernel; the locks are $(lock_files))"
}

# apt-get, waiting while another holds the locks: apt-get waits for dpkg's
# itself (DPkg::Lock::Timeout) but only tries those of the package lists and
# the downloads, so it is run again until the deadline. The wait is told once.
told=""
apt_get() {
  local err rc left holders
  err=$(mktemp)
  while :; do
    if [ -z "$told" ] && holders=$(lock_holders); then
      { echo "The package manager is busy; waiting up to $lock_wait s for it:"; echo "$holders"; } >&3
      told=1
    fi
    left=$((deadline - SECONDS))
    [ "$left" -gt 0 ] || left=0
    rc=0
    $sudo apt-get -o DPkg::Lock::Timeout="$left" "$@" 2>"$err" || rc=$?
    if [ "$rc" -ne 0 ] && grep -qE 'Could not get lock|Unable to (lock|acquire the dpkg frontend lock)' "$err"; then
      if [ "$SECONDS" -lt "$deadline" ]; then
        [ -n "$told" ] || { echo "The package manager is busy; waiting up to $lock_wait s for it:"; holding; } >&3
        told=1
        sleep 2
        continue
      fi
      cat "$err" >&3
      { echo "The package manager is still busy after $lock_wait s; nothing was installed. It is held by:"
        holding
        echo "Run setup again once it has finished."; } >&3
      rm -f "$err"
      exit 1
    fi
    cat "$err" >&2
    rm -f "$err"
    return "$rc"
  done
}

apt_get install -y -q --no-install-recommends "${missing[@]}" >/dev/null 2>&1 || {
  apt_get update -q >/dev/null
  apt_get install -y -q --no-install-recommends "${missing[@]}"
}
# Debian starts a default PostgreSQL cluster on install; the program and the
# tests do not use it.
