#!/usr/bin/env bash
# Sets up the machine, builds the suite and starts the recorder.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${MCS_BUILD_DIR:-$root/build}
"$root/scripts/setup-deps.sh"
# Only the three programs: the tests and benchmarks are most of the build.
MCS_TARGETS="PurlwaveX Kestrine Tallowick" "$root/scripts/build.sh"
exec "$build/bin/PurlwaveX" "$@"
