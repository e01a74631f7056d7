#!/usr/bin/env bash
# scripts/setup.sh while another process holds the package manager's lock:
# it waits, says who holds it, and goes on once the lock is let go; held past
# its bound, it stops naming the holder. Run in a sandbox of apt's and dpkg's
# own (APT_CONFIG, DPKG_ADMINDIR) with an empty package list, so that every
# package is missing and nothing can be installed: the script's end is apt's
# "Unable to locate package", after its wait.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
box=$(mktemp -d)
holder=""
trap '[ -z "$holder" ] || kill "$holder" 2>/dev/null || true; rm -rf "$box"' EXIT
mkdir -p "$box/dpkg" "$box/lists/partial" "$box/cache/archives/partial" "$box/repo"
: >"$box/dpkg/status"
: >"$box/repo/Packages"
echo "deb [trusted=yes] file:$box/repo ./" >"$box/sources.list"
cat >"$box/apt.conf" <<CONF
Dir::State::status "$box/dpkg/status";
Dir::State::lists "$box/lists";
Dir::Cache "$box/cache";
Dir::Etc::sourcelist "$box/sources.list";
Dir::Etc::sourceparts "$box/none";
CONF
export APT_CONFIG=$box/apt.conf DPKG_ADMINDIR=$box/dpkg

# Holds a lock as apt and dpkg take theirs (fcntl) until killed.
hold() {
  rm -f "$box/held"
  python3 -c 'import fcntl, sys, time; f = open(sys.argv[1], "a+"); fcntl.lockf(f, fcntl.LOCK_EX); print("held", flush=True); time.sleep(600)' \
    "$1" >"$box/held" &
  holder=$!
  until grep -q held "$box/held" 2>/dev/null; do sleep 0.1; done
}
fail() { echo "FAILED: $*"; cat "$box/out"; exit 1; }

# The lock let go while setup waits: it goes on to the install.
hold "$box/dpkg/lock-frontend"
CLAIMSDESK_SETUP_LOCK_WAIT=600 "$root/scripts/setup.sh" >"$box/out" 2>&1 &
setup=$!
while kill -0 "$setup" 2>/dev/null && ! grep -q "is busy" "$box/out"; do sleep 0.2; done
grep -q "The package manager is busy; waiting up to 600 s for it:" "$box/out" || fail "no word of the wait"
grep -q "process $holder (.*python3.*) holds $box/dpkg/lock-frontend" "$box/out" || fail "the holder not named"
kill "$holder"; wait "$holder" 2>/dev/null || true; holder=""
rc=0; wait "$setup" || rc=$?
[ "$rc" = 100 ] || fail "setup ended with $rc, not apt's own failure to find the packages"
grep -q "Unable to locate package xvfb" "$box/out" || fail "no install tried after the wait"
grep -q "still busy" "$box/out" && fail "gave up"

# Held past the bound: setup stops and names the holder.
hold "$box/dpkg/lock-frontend"
rc=0; CLAIMSDESK_SETUP_LOCK_WAIT=2 "$root/scripts/setup.sh" >"$box/out" 2>&1 || rc=$?
[ "$rc" = 1 ] || fail "setup ended with $rc"
grep -q "The package manager is still busy after 2 s; nothing was installed. It is held by:" "$box/out" || fail "no refusal"
grep -q "process $holder (.*) holds $box/dpkg/lock-frontend" "$box/out" || fail "the holder not named"
echo "2 passed, 0 failed"
