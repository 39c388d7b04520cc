#!/usr/bin/env bash
# Runs an audio test in the sound slot ctest gave it (its resource "sound",
# see scripts/test.sh): a test on a shared server gets that slot's server
# (PULSE_SERVER, MCS_PULSE_DIR), which no other test uses meanwhile; a test
# that starts servers of its own only takes the slot, so that no more audio
# tests run at once than there are slots. Run by a ctest without the
# resource file, every audio test takes slot 1 in turn (a lock).
#
#   sound_slot.sh <fixture root> <server|private> <program> [args...]
set -euo pipefail
root=$1
server=$2
shift 2
slot=
if [ -n "${CTEST_RESOURCE_GROUP_0_SOUND:-}" ]; then
    # "id:<slot>,slots:1"
    slot=${CTEST_RESOURCE_GROUP_0_SOUND#id:}
    slot=${slot%%,*}
fi
if [ -z "$slot" ]; then
    slot=1
    mkdir -p "$root"
    exec 9>"$root/slot-1.lock"
    flock 9
fi
export MCS_SOUND_SLOT=$slot
if [ "$server" != private ]; then
    dir="$root/${server}_$slot"
    if [ ! -S "$dir/native" ]; then
        echo "sound_slot: no $server server for slot $slot in $root (MCS_SOUND_SLOTS at the fixture's start was lower than the slots ctest hands out?)" >&2
        exit 1
    fi
    export PULSE_SERVER="unix:$dir/native" MCS_PULSE_DIR="$dir"
fi
exec "$@"
