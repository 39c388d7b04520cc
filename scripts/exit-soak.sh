#!/usr/bin/env bash
# Runs a program that uses the sound server many times in a row, each on the
# same private server, and counts how the runs end: an exit-time fault (an
# abort inside libpulse shows as exit 134) happens in a few runs out of many,
# so one run proves nothing.
#
#   exit-soak.sh test <test program> <runs> [pulseaudio|pipewire]
#       a test program from build/bin, in the environment ctest gives it
#   exit-soak.sh window <runs> [pulseaudio|pipewire]
#       bench_recorder_end: the recorder's window records PC sound and
#       microphone, Stop is pressed, the window is closed
#   exit-soak.sh sigterm <runs> [pulseaudio|pipewire]
#       PurlwaveX as a hidden scheduled run recording PC sound and microphone,
#       ended by SIGTERM once its first file has data
#   exit-soak.sh engine <runs> return|leave [pulseaudio|pipewire]
#       bench_audio_exit (Qt Multimedia alone) ending by a plain return from
#       main or through MCsAudioProcessExit, eight at a time, while other
#       clients keep changing a device so that the server keeps talking
#
# MCS_BUILD_DIR names the build (default ./build); MCS_SOAK_LOAD=N keeps N
# busy loops running meanwhile, as a loaded machine. Logs of runs that did not
# exit 0 stay in the work folder printed at the end. Exit status 0 when every
# run exited 0.
set -uo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${MCS_BUILD_DIR:-$root/build}
mode=${1:-}
case "$mode" in
test) program=${2:?test program}; runs=${3:?runs}; server=${4:-pulseaudio} ;;
window|sigterm) runs=${2:?runs}; server=${3:-pulseaudio} ;;
engine) runs=${2:?runs}; ending=${3:?return or leave}; server=${4:-pulseaudio} ;;
*) echo "usage: $0 test <program> <runs> [server] | window <runs> [server] | sigterm <runs> [server]" \
        "| engine <runs> return|leave [server]" >&2; exit 2 ;;
esac
case "$server" in
pulseaudio) fixture="$root/scripts/pulse-fixture.sh" ;;
pipewire) fixture="$root/scripts/pipewire-fixture.sh" ;;
*) echo "unknown server $server" >&2; exit 2 ;;
esac

# How long a run may take before it counts as hung, and how long the recorder
# records before it gets SIGTERM.
RUN_TIMEOUT_S=600
FIRST_FILE_WAIT_S=60
RECORD_BEFORE_SIGNAL_S=2

work=$(mktemp -d /tmp/exit-soak.XXXXXX)
load_pids=()
wpids=()
cleanup() {
    for p in "${load_pids[@]}"; do kill "$p" 2>/dev/null; done
    "$fixture" stop "$work/server" >/dev/null 2>&1
}
trap cleanup EXIT
"$fixture" start "$work/server" >/dev/null || { echo "exit-soak: the $server fixture did not start" >&2; exit 1; }
for _ in $(seq "${MCS_SOAK_LOAD:-0}"); do
    yes >/dev/null &
    load_pids+=($!)
done

home="$work/home"
mkdir -p "$home/config" "$home/data" "$home/cache" "$home/run"
chmod 700 "$home/run"
export QT_QPA_PLATFORM=offscreen HOME="$home" XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" \
    XDG_CACHE_HOME="$home/cache" XDG_RUNTIME_DIR="$home/run" MCS_TEST_HOME="$home" \
    PULSE_SERVER="unix:$work/server/native" MCS_PULSE_DIR="$work/server" MCS_SOUND_SERVER="$server"

params_for() { # output folder -> base64 launch parameters of a long mixed recording
    printf '{"startRecordingOn":{"mode":"Immediately"},"autoStopCondition":{"mode":"ByDuration","durationSeconds":600},"actionAfterAutoStop":{"action":"CloseProgram"},"outputSettings":{"mode":"Custom","customFolder":"%s","customFileNamePattern":"soak"},"displayMode":"Hide","dynamicParams":{"outputFormat":"WAV","audioSourceMode":"PCAndMic"}}' "$1" | base64 -w0
}

if [ "$mode" = engine ]; then
    # Device changes from other clients: each one is a message to every
    # client that follows the devices, Qt's connection among them.
    for _ in 1 2 3 4 5 6; do
        (while true; do pactl set-sink-volume mcs_speaker 60%; pactl set-sink-volume mcs_speaker 70%; done) \
            >/dev/null 2>&1 &
        load_pids+=($!)
    done
    workers=8
    for w in $(seq $workers); do
        (
            a=0; o=0
            for i in $(seq $((runs / workers))); do
                "$build/bin/bench_audio_exit" "$ending" >"$work/engine$w.$i.log" 2>&1
                rc=$?
                if [ $rc -eq 0 ]; then rm -f "$work/engine$w.$i.log"
                elif [ $rc -eq 134 ]; then a=$((a + 1))
                else o=$((o + 1)); fi
            done
            echo "$a $o" >"$work/engine$w.count"
        ) &
        wpids+=($!)
    done
    wait "${wpids[@]}"
    total=$(( (runs / workers) * workers ))
    aborted=$(cat "$work"/engine*.count | awk '{a += $1} END {print a}')
    other=$(cat "$work"/engine*.count | awk '{o += $2} END {print o}')
    echo "exit-soak engine ($ending) on $server: $total runs, $((total - aborted - other)) exited 0," \
         "$aborted aborted, $other other failures (logs: $work)"
    [ $((aborted + other)) -eq 0 ]
    exit
fi

ok=0; aborted=0; other=0
for i in $(seq "$runs"); do
    log="$work/run$i.log"
    out="$work/out$i"
    case "$mode" in
    test)
        timeout "$RUN_TIMEOUT_S" "$program" >"$log" 2>&1
        rc=$? ;;
    window)
        timeout "$RUN_TIMEOUT_S" "$build/bin/bench_recorder_end" "$out" 2000 >"$log" 2>&1
        rc=$?
        [ $rc -eq 0 ] && ! ls "$out"/*.wav >/dev/null 2>&1 && { echo "run $i: no file written" >>"$log"; rc=1; } ;;
    sigterm)
        mkdir -p "$out"
        "$build/bin/PurlwaveX" --run-id "soak-$i" --task-id soak --params "$(params_for "$out")" >"$log" 2>&1 &
        pid=$!
        for _ in $(seq $((FIRST_FILE_WAIT_S * 10))); do
            f=$(ls "$out" 2>/dev/null | head -n 1)
            [ -n "$f" ] && [ -s "$out/$f" ] && break
            sleep 0.1
        done
        sleep "$RECORD_BEFORE_SIGNAL_S"
        kill -TERM "$pid" 2>/dev/null
        wait "$pid"
        rc=$? ;;
    esac
    if [ $rc -eq 0 ]; then
        ok=$((ok + 1)); rm -f "$log"
    elif [ $rc -eq 134 ] || grep -q "Assertion .* failed" "$log" 2>/dev/null; then
        aborted=$((aborted + 1))
    else
        other=$((other + 1))
    fi
    rm -rf "$out"
    echo "run $i: exit $rc"
done
echo "exit-soak $mode ${program:+$(basename "$program") }on $server: $runs runs, $ok exited 0, $aborted aborted, $other other failures (logs: $work)"
[ $ok -eq "$runs" ]
