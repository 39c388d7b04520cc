#!/usr/bin/env bash
# Private PulseAudio server for the audio tests.
#
#   pulse-fixture.sh start <dir>   start a daemon whose socket is <dir>/native
#   pulse-fixture.sh stop <dir>    stop it again
#
# Devices (all set as defaults):
#   mcs_speaker          null sink: "the speakers"; its monitor is what loopback records
#   mcs_micfeed          null sink that tests play "spoken" sound into
#   mcs_mic              virtual source on mcs_micfeed.monitor: "the microphone"; it carries a
#                        USB sound card's properties (MIC_PROPERTIES), so the recorder takes
#                        it for a real microphone, not for a filter
# Clients reach it with PULSE_SERVER=unix:<dir>/native.
set -euo pipefail

cmd=${1:-}
dir=${2:-}
[ -n "$cmd" ] && [ -n "$dir" ] || { echo "usage: $0 start|stop <dir>" >&2; exit 2; }

SPEAKER=mcs_speaker
MICFEED=mcs_micfeed
MIC=mcs_mic
# What the server reports for a USB microphone's source; a source without them
# (a filter, a remap) is virtual to the recorder.
MIC_PROPERTIES="device.description=MCs_Microphone device.class=sound device.bus=usb device.form_factor=microphone"

export PULSE_SERVER="unix:$dir/native"
export XDG_RUNTIME_DIR="$dir/runtime"
export HOME="$dir/home"
export PULSE_RUNTIME_PATH="$dir/runtime/pulse"
export PULSE_STATE_PATH="$dir/state"

stop() {
    if [ -f "$dir/feeder.pid" ]; then
        kill "$(cat "$dir/feeder.pid")" 2>/dev/null || true
        rm -f "$dir/feeder.pid"
    fi
    if [ -f "$dir/daemon.pid" ]; then
        local pid
        pid=$(cat "$dir/daemon.pid")
        kill "$pid" 2>/dev/null || true
        for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
        kill -9 "$pid" 2>/dev/null || true
        rm -f "$dir/daemon.pid"
    fi
    rm -f "$dir/native"
}

case "$cmd" in
start)
    stop
    mkdir -p "$dir" "$XDG_RUNTIME_DIR" "$HOME" "$PULSE_STATE_PATH"
    chmod 700 "$XDG_RUNTIME_DIR"
    pulseaudio --daemonize=no -n --exit-idle-time=-1 --disallow-exit \
        --disable-shm=yes --log-target=file:"$dir/daemon.log" \
        --load="module-native-protocol-unix socket=$dir/native auth-anonymous=1" \
        --load="module-null-sink sink_name=$SPEAKER sink_properties=device.description=MCs_Speaker rate=48000 channels=2" \
        --load="module-null-sink sink_name=$MICFEED sink_properties=device.description=MCs_MicFeed rate=48000 channels=2" \
        --load="module-virtual-source source_name=$MIC master=$MICFEED.monitor source_properties='$MIC_PROPERTIES'" \
        >/dev/null 2>&1 &
    echo $! > "$dir/daemon.pid"
    for _ in $(seq 100); do
        pactl info >/dev/null 2>&1 && break
        sleep 0.05
    done
    pactl info >/dev/null 2>&1 || { echo "pulse fixture: daemon did not start; log:" >&2; cat "$dir/daemon.log" >&2 || true; stop; exit 1; }
    sources=$(pactl list short sources)
    sinks=$(pactl list short sinks)
    for want in "$SPEAKER.monitor" "$MIC"; do
        grep -q -w "$want" <<<"$sources" || { echo "pulse fixture: source $want missing; log:" >&2; cat "$dir/daemon.log" >&2; stop; exit 1; }
    done
    for want in "$SPEAKER" "$MICFEED"; do
        grep -q -w "$want" <<<"$sinks" || { echo "pulse fixture: sink $want missing" >&2; stop; exit 1; }
    done
    pactl set-default-sink "$SPEAKER"
    pactl set-default-source "$MIC"
    # An idle virtual microphone delivers irregular blocks; keep a silent stream in it.
    pacat --playback -d "$MICFEED" --latency-msec=20 --format=s16le --rate=48000 --channels=2 < /dev/zero >/dev/null 2>&1 &
    echo $! > "$dir/feeder.pid"
    echo "pulse fixture up: PULSE_SERVER=$PULSE_SERVER"
    ;;
stop)
    stop
    echo "pulse fixture stopped"
    ;;
*)
    echo "usage: $0 start|stop <dir>" >&2; exit 2 ;;
esac
