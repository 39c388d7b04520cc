#!/usr/bin/env bash
# Sets up the machine, builds everything and runs every test through ctest.
#
# Sound-server tests (label "pulse") measure real streams on a private server
# that shares the machine's CPU with the rest of the suite; one that fails is
# run once more on its own, and the failure of its first run stays in the log
# above. Every other test, and a sound test that fails twice, fails the run.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${MCS_BUILD_DIR:-$root/build}
"$root/scripts/setup-deps.sh" --tests
"$root/scripts/build.sh"
cd "$build"
if ctest --output-on-failure -j "${MCS_TEST_JOBS:-$(nproc)}" "$@"; then
    exit 0
fi
failed=$(sed -e 's/^[0-9]*://' Testing/Temporary/LastTestsFailed.log 2>/dev/null || true)
[ -n "$failed" ] || exit 1
sound=$(ctest -N -L pulse | sed -n 's/^ *Test *#[0-9]*: //p')
for t in $failed; do
    if ! grep -qx -- "$t" <<< "$sound"; then
        echo "test.sh: $t failed (not a sound-server test): no second run" >&2
        exit 1
    fi
done
echo "test.sh: sound-server tests failed once, running them again alone: $(echo $failed)" >&2
ctest --output-on-failure --rerun-failed "$@"
