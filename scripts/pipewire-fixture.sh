#!/usr/bin/env bash
# Private PipeWire server (with pipewire-pulse) for the audio tests: the same
# devices as scripts/pulse-fixture.sh, so the recorder's libpulse client and the
# tests meet PipeWire exactly as on a current desktop.
#
#   pipewire-fixture.sh start <dir>   start it; clients use PULSE_SERVER=unix:<dir>/native
#   pipewire-fixture.sh stop <dir>    stop it again
#
# Devices (all set as defaults):
#   mcs_speaker          null sink: "the speakers"; its monitor is what loopback records
#   mcs_micfeed          null sink that tests play "spoken" sound into
#   mcs_mic              remap source on mcs_micfeed.monitor: "the microphone"; it carries a
#                        USB sound card's properties (MIC_PROPERTIES), so the recorder takes
#                        it for a real microphone, not for a filter
# Differences from PulseAudio that tests must allow for: null sinks are float32
# whatever format is asked, and there is no module-virtual-source.
#
# The graph runs at no less than PipeWire's default quantum (1024 frames, 21 ms).
# Left to itself it follows its smallest client: the tests' players ask for
# 20 ms, which gives 256-frame (5 ms) cycles. On a virtual machine with two
# cores the server misses such cycles all the time, with nothing else running:
# a plain parec of the monitor broke 100-200 times in 10 s, against none or one
# at 1024 frames. Every stream of the graph loses blocks then (the player's, the
# monitors', the recorder's), each at its own moments, and a sample-exact test
# measures the server's misses instead of the recorder.
set -euo pipefail

cmd=${1:-}
dir=${2:-}
[ -n "$cmd" ] && [ -n "$dir" ] || { echo "usage: $0 start|stop <dir>" >&2; exit 2; }

SPEAKER=mcs_speaker
MICFEED=mcs_micfeed
MIC=mcs_mic
MIN_QUANTUM=1024
# What the server reports for a USB microphone's source; a remap is otherwise
# a filter and marked virtual (node.virtual), and so virtual to the recorder.
MIC_PROPERTIES="device.description=MCs_Microphone device.class=sound device.bus=usb device.form_factor=microphone node.virtual=false"

export XDG_RUNTIME_DIR="$dir/runtime"
export HOME="$dir/home"
export XDG_CONFIG_HOME="$dir/home/config"
export XDG_STATE_HOME="$dir/home/state"
export DBUS_SESSION_BUS_ADDRESS="unix:path=$dir/runtime/bus"
export PULSE_SERVER="unix:$dir/runtime/pulse/native"
# Without a device, wireplumber would otherwise look for ALSA/Bluetooth hardware.
export PIPEWIRE_RUNTIME_DIR="$dir/runtime"

stop_pid() {
    local f=$1
    [ -f "$f" ] || return 0
    local pid
    pid=$(cat "$f")
    kill "$pid" 2>/dev/null || true
    for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    kill -9 "$pid" 2>/dev/null || true
    rm -f "$f"
}

stop() {
    stop_pid "$dir/feeder.pid"
    stop_pid "$dir/pipewire-pulse.pid"
    stop_pid "$dir/wireplumber.pid"
    stop_pid "$dir/pipewire.pid"
    stop_pid "$dir/dbus.pid"
    rm -f "$dir/native"
}

fail() {
    echo "pipewire fixture: $1; logs:" >&2
    tail -n 20 "$dir"/*.log >&2 2>/dev/null || true
    stop
    exit 1
}

case "$cmd" in
start)
    stop
    for tool in pipewire wireplumber pipewire-pulse dbus-daemon pactl pw-metadata; do
        command -v "$tool" >/dev/null || { echo "pipewire fixture: $tool is not installed (scripts/setup-deps.sh)" >&2; exit 1; }
    done
    rm -rf "$dir/runtime"
    mkdir -p "$dir" "$XDG_RUNTIME_DIR" "$HOME" "$XDG_CONFIG_HOME" "$XDG_STATE_HOME"
    chmod 700 "$XDG_RUNTIME_DIR"
    mkdir -p "$XDG_CONFIG_HOME/pipewire/pipewire.conf.d"
    printf 'context.properties = {\n    default.clock.min-quantum = %d\n}\n' "$MIN_QUANTUM" \
        > "$XDG_CONFIG_HOME/pipewire/pipewire.conf.d/mcs-fixture.conf"
    dbus-daemon --session --fork --address="$DBUS_SESSION_BUS_ADDRESS" --print-pid > "$dir/dbus.pid" \
        || fail "dbus-daemon did not start"
    pipewire > "$dir/pipewire.log" 2>&1 &
    echo $! > "$dir/pipewire.pid"
    for _ in $(seq 100); do [ -S "$XDG_RUNTIME_DIR/pipewire-0" ] && break; sleep 0.05; done
    [ -S "$XDG_RUNTIME_DIR/pipewire-0" ] || fail "pipewire did not start"
    wireplumber > "$dir/wireplumber.log" 2>&1 &
    echo $! > "$dir/wireplumber.pid"
    pipewire-pulse > "$dir/pipewire-pulse.log" 2>&1 &
    echo $! > "$dir/pipewire-pulse.pid"
    for _ in $(seq 200); do pactl info >/dev/null 2>&1 && break; sleep 0.05; done
    pactl info >/dev/null 2>&1 || fail "pipewire-pulse did not answer"
    pw-metadata -n settings 0 clock.min-quantum 2>/dev/null | grep -q "value:'$MIN_QUANTUM'" \
        || fail "pipewire did not take its smallest quantum ($MIN_QUANTUM) from $XDG_CONFIG_HOME/pipewire"

    pactl load-module module-null-sink sink_name=$SPEAKER \
        sink_properties=device.description=MCs_Speaker rate=48000 channels=2 >/dev/null \
        || fail "could not create $SPEAKER"
    pactl load-module module-null-sink sink_name=$MICFEED \
        sink_properties=device.description=MCs_MicFeed rate=48000 channels=2 >/dev/null \
        || fail "could not create $MICFEED"
    pactl load-module module-remap-source source_name=$MIC master=$MICFEED.monitor \
        "source_properties='$MIC_PROPERTIES'" >/dev/null \
        || fail "could not create $MIC"
    # Devices appear a moment after their module loads.
    for _ in $(seq 100); do
        sources=$(pactl list short sources)
        sinks=$(pactl list short sinks)
        if grep -q -w "$SPEAKER.monitor" <<<"$sources" && grep -q -w "$MIC" <<<"$sources" \
            && grep -q -w "$SPEAKER" <<<"$sinks" && grep -q -w "$MICFEED" <<<"$sinks"; then
            break
        fi
        sleep 0.05
    done
    for want in "$SPEAKER.monitor" "$MIC"; do
        grep -q -w "$want" <<<"$(pactl list short sources)" || fail "source $want missing"
    done
    for want in "$SPEAKER" "$MICFEED"; do
        grep -q -w "$want" <<<"$(pactl list short sinks)" || fail "sink $want missing"
    done
    pactl set-default-sink "$SPEAKER"
    pactl set-default-source "$MIC"
    # Tests reach both servers the same way: PULSE_SERVER=unix:<dir>/native.
    ln -sfn "$XDG_RUNTIME_DIR/pulse/native" "$dir/native"
    # Like on the PulseAudio fixture, keep a silent stream in the microphone feed.
    pacat --playback -d "$MICFEED" --latency-msec=20 --format=s16le --rate=48000 --channels=2 < /dev/zero >/dev/null 2>&1 &
    echo $! > "$dir/feeder.pid"
    echo "pipewire fixture up: PULSE_SERVER=unix:$dir/native"
    ;;
stop)
    stop
    echo "pipewire fixture stopped"
    ;;
*)
    echo "usage: $0 start|stop <dir>" >&2; exit 2 ;;
esac
