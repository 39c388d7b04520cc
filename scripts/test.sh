#!/usr/bin/env bash
# Sets up the machine, builds everything and runs every test through ctest,
# once: a test that fails fails the run (tests wait for conditions, not for
# the clock, so a busy machine is no reason to run one again).
#
# Audio tests run side by side in sound slots, each slot a PulseAudio and a
# PipeWire server of its own: MCS_SOUND_SLOTS sets how many (by default half
# the test jobs, at most 4, at least 2); MCS_TEST_JOBS sets ctest's jobs (by
# default the cores, and at least four).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${MCS_BUILD_DIR:-$root/build}
"$root/scripts/setup-deps.sh" --tests
"$root/scripts/build.sh"
cd "$build"
# At least four jobs, even on two cores: an audio test spends most of its time
# waiting on sound played in real time and on servers coming and going, not
# on the processor, so two of them and two other tests keep two cores busy
# where one job per core left them idle half the time.
cores=$(nproc)
jobs=${MCS_TEST_JOBS:-$(( cores < 4 ? 4 : cores ))}
# Two slots at least, for the same reason: one slot alone leaves the run
# waiting behind the audio tests in a queue.
export MCS_SOUND_SLOTS=${MCS_SOUND_SLOTS:-$(( jobs / 2 < 2 ? 2 : (jobs / 2 > 4 ? 4 : jobs / 2) ))}
"$root/scripts/sound-slots.sh" "$MCS_SOUND_SLOTS" > "$build/sound-slots.json"
echo "test.sh: $jobs test jobs, $MCS_SOUND_SLOTS sound slot(s)"
# ctest starts the longest tests first when it knows their times; a new build
# folder starts from the times of a recent run, so that the few tests that
# take minutes do not start last and leave the run waiting on them alone.
costs="$build/Testing/Temporary/CTestCostData.txt"
if [ ! -f "$costs" ]; then
    mkdir -p "$(dirname "$costs")"
    cp "$root/tests/ctest-costs.txt" "$costs"
fi
# The build leaves gigabytes of written files for the disk to take in: they
# are flushed now, so that the first tests' database writes do not wait
# seconds behind them while those tests time their clients' replies.
sync
exec ctest --output-on-failure -j "$jobs" --resource-spec-file "$build/sound-slots.json" "$@"
