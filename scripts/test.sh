#!/usr/bin/env bash
# Sets up the machine, builds everything and runs every test through ctest,
# once: a test that fails fails the run (tests wait for conditions, not for
# the clock, so a busy machine is no reason to run one again).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${MCS_BUILD_DIR:-$root/build}
"$root/scripts/setup-deps.sh" --tests
"$root/scripts/build.sh"
cd "$build"
# The build leaves gigabytes of written files for the disk to take in: they
# are flushed now, so that the first tests' database writes do not wait
# seconds behind them while those tests time their clients' replies.
sync
exec ctest --output-on-failure -j "${MCS_TEST_JOBS:-$(nproc)}" "$@"
