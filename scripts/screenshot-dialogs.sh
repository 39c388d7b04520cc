#!/usr/bin/env bash
# Renders each tab of the recorder's settings dialog and the recording-source
# dialog under a virtual X server, with the private sound server of the tests
# standing in for the sound hardware (a tone plays into the speaker so its
# level meter shows), and saves them as PNG files.
#
#   scripts/screenshot-dialogs.sh [output folder]   (default: docs/screenshots)
#
# Needs Xvfb; uses $MCS_BUILD_DIR (default build/).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${MCS_BUILD_DIR:-$root/build}
out=${1:-$root/docs/screenshots}
program="$build/bin/render_dialogs"
[ -x "$program" ] || { echo "no $program: build first (scripts/build.sh)" >&2; exit 1; }
command -v Xvfb >/dev/null || { echo "needs Xvfb (apt-get install xvfb)" >&2; exit 1; }

work=$(mktemp -d)
xvfb_pid=""
tone_pid=""
cleanup() {
    [ -n "$tone_pid" ] && kill "$tone_pid" 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    "$root/scripts/pulse-fixture.sh" stop "$work/pulse" >/dev/null 2>&1 || true
    rm -rf "$work"
}
trap cleanup EXIT

"$root/scripts/pulse-fixture.sh" start "$work/pulse" >/dev/null
export PULSE_SERVER="unix:$work/pulse/native"
sox -n -t raw -r 48000 -c 2 -b 16 -e signed - synth 30 sine 440 vol 0.5 2>/dev/null \
    | pacat -d mcs_speaker --format=s16le --rate=48000 --channels=2 --latency-msec=20 &
tone_pid=$!

exec 3<> <(:)
Xvfb -displayfd 3 -screen 0 1024x800x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
read -r -t 10 display <&3 || { echo "Xvfb did not start" >&2; exit 1; }
exec 3<&-

mkdir -p "$work/home/config" "$work/home/data" "$work/home/run" "$out"
chmod 700 "$work/home/run"
env DISPLAY=":$display" QT_QPA_PLATFORM=xcb HOME="$work/home" XDG_CONFIG_HOME="$work/home/config" \
    XDG_DATA_HOME="$work/home/data" XDG_RUNTIME_DIR="$work/home/run" "$program" "$out"
