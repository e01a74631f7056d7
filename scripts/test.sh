#!/usr/bin/env bash
# Installs what is missing, builds the test build, and runs every test on
# both engines (CTest starts a throwaway PostgreSQL cluster for the run).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${CLAIMSDESK_TEST_BUILD_DIR:-$root/build-tests}
"$root/scripts/setup.sh"
"$root/scripts/build.sh" "$build" Check
cd "$build"
CLAIMSDESK_REQUIRE_PG=1 ctest --output-on-failure -j"$(nproc)" "$@"
