#!/usr/bin/env bash
# Installs what is missing, builds, creates the demo hospital when there is
# no database yet, and starts the program.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${CLAIMSDESK_BUILD_DIR:-$root/build}
"$root/scripts/setup.sh"
# The program alone: the test programs are the test command's.
"$root/scripts/build.sh" "$build" RelWithDebInfo claimsdesk
exe="$build/app/claimsdesk"
"$exe" --create-demo-if-missing
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "There is no display to show the program on." >&2
  echo "Run it under a virtual display:  xvfb-run -a $0" >&2
  exit 1
fi
exec "$exe" "$@"
