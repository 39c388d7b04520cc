#!/usr/bin/env bash
# Renders the live subtitle panel, the settings dialog's voice-to-text tab and
# the speech-model select dialog under a virtual X server (private home folder,
# the tests' private sound server) and saves them as PNG files.
#
#   scripts/screenshot-voice.sh [output folder]   (default: docs/screenshots)
#
# Needs Xvfb; uses $MCS_BUILD_DIR (default build/).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${MCS_BUILD_DIR:-$root/build}
out=${1:-$root/docs/screenshots}
program="$build/bin/render_voice"
[ -x "$program" ] || { echo "no $program: build first (scripts/build.sh)" >&2; exit 1; }
command -v Xvfb >/dev/null || { echo "needs Xvfb (apt-get install xvfb)" >&2; exit 1; }

work=$(mktemp -d)
xvfb_pid=""
cleanup() {
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    "$root/scripts/pulse-fixture.sh" stop "$work/pulse" >/dev/null 2>&1 || true
    rm -rf "$work"
}
trap cleanup EXIT

"$root/scripts/pulse-fixture.sh" start "$work/pulse" >/dev/null
export PULSE_SERVER="unix:$work/pulse/native"

exec 3<> <(:)
Xvfb -displayfd 3 -screen 0 1024x800x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
read -r -t 10 display <&3 || { echo "Xvfb did not start" >&2; exit 1; }
exec 3<&-

mkdir -p "$work/home/config" "$work/home/data" "$work/home/run" "$out"
chmod 700 "$work/home/run"
env DISPLAY=":$display" QT_QPA_PLATFORM=xcb HOME="$work/home" XDG_CONFIG_HOME="$work/home/config" \
    XDG_DATA_HOME="$work/home/data" XDG_RUNTIME_DIR="$work/home/run" "$program" "$out"
