#!/usr/bin/env bash
# The shared sound servers of the audio tests: one private server of the given
# kind per sound slot, each in a folder of its own below <root>, so that as
# many audio tests as there are slots run side by side, each on a server no
# other test uses meanwhile (tests/sound_slot.sh hands a test its slot).
#
#   sound-fixtures.sh start <pulseaudio|pipewire> <root>   start slots 1..N in <root>/<server>_<slot>
#   sound-fixtures.sh stop <pulseaudio|pipewire> <root>    stop every slot's server found there
#
# N is MCS_SOUND_SLOTS (scripts/test.sh sets it from the cores ctest may use),
# 1 when unset.
set -euo pipefail

cmd=${1:-}
server=${2:-}
root=${3:-}
[ -n "$cmd" ] && [ -n "$server" ] && [ -n "$root" ] || { echo "usage: $0 start|stop <server> <root>" >&2; exit 2; }
here=$(cd "$(dirname "$0")" && pwd)
case "$server" in
pulseaudio) script="$here/pulse-fixture.sh" ;;
pipewire) script="$here/pipewire-fixture.sh" ;;
*) echo "sound-fixtures: unknown server $server" >&2; exit 2 ;;
esac
slots=${MCS_SOUND_SLOTS:-1}
[[ "$slots" =~ ^[1-9][0-9]*$ ]] || { echo "sound-fixtures: MCS_SOUND_SLOTS must be a positive number, not '$slots'" >&2; exit 2; }

case "$cmd" in
start)
    mkdir -p "$root"
    # Started side by side: each takes a second or more on a loaded machine.
    pids=()
    for ((slot = 1; slot <= slots; slot++)); do
        bash "$script" start "$root/${server}_$slot" > "$root/${server}_$slot.start.log" 2>&1 &
        pids+=($!)
    done
    failed=0
    for ((i = 0; i < ${#pids[@]}; i++)); do
        if ! wait "${pids[$i]}"; then
            echo "sound-fixtures: $server slot $((i + 1)) did not start:" >&2
            cat "$root/${server}_$((i + 1)).start.log" >&2
            failed=1
        fi
    done
    if [ "$failed" -ne 0 ]; then
        "$0" stop "$server" "$root" || true
        exit 1
    fi
    echo "sound-fixtures: $slots $server server(s) up in $root"
    ;;
stop)
    shopt -s nullglob
    for dir in "$root/${server}_"*/; do
        bash "$script" stop "${dir%/}" >/dev/null 2>&1 &
    done
    wait
    echo "sound-fixtures: $server servers stopped"
    ;;
*)
    echo "usage: $0 start|stop <server> <root>" >&2; exit 2 ;;
esac
