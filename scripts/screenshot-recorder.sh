#!/usr/bin/env bash
# Renders the recorder's main window under a virtual X server and saves a
# screenshot, with the private sound server of the tests standing in for the
# sound hardware.
#
#   scripts/screenshot-recorder.sh [output.png]     (default: build/screenshot-recorder.png)
#
# Needs Xvfb and ImageMagick's import; uses $MCS_BUILD_DIR (default build/).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${MCS_BUILD_DIR:-$root/build}
out=${1:-$build/screenshot-recorder.png}
program="$build/bin/PurlwaveX"
[ -x "$program" ] || { echo "no $program: build first (scripts/build.sh)" >&2; exit 1; }
command -v Xvfb >/dev/null && command -v import >/dev/null \
    || { echo "needs Xvfb and ImageMagick (apt-get install xvfb imagemagick)" >&2; exit 1; }

work=$(mktemp -d)
xvfb_pid=""
app_pid=""
cleanup() {
    [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    "$root/scripts/pulse-fixture.sh" stop "$work/pulse" >/dev/null 2>&1 || true
    rm -rf "$work"
}
trap cleanup EXIT

"$root/scripts/pulse-fixture.sh" start "$work/pulse" >/dev/null

# Xvfb picks a free display number and writes it to the given descriptor.
exec 3<> <(:)
Xvfb -displayfd 3 -screen 0 1024x800x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
read -r -t 10 display <&3 || { echo "Xvfb did not start" >&2; exit 1; }
exec 3<&-

mkdir -p "$work/home/config" "$work/home/data" "$work/home/run" "$(dirname "$out")"
chmod 700 "$work/home/run"
env DISPLAY=":$display" QT_QPA_PLATFORM=xcb PULSE_SERVER="unix:$work/pulse/native" \
    HOME="$work/home" XDG_CONFIG_HOME="$work/home/config" XDG_DATA_HOME="$work/home/data" \
    XDG_RUNTIME_DIR="$work/home/run" "$program" >"$work/recorder.log" 2>&1 &
app_pid=$!
sleep "${MCS_SCREENSHOT_DELAY:-4}"
kill -0 "$app_pid" 2>/dev/null || { echo "PurlwaveX exited early; log:" >&2; cat "$work/recorder.log" >&2; exit 1; }
DISPLAY=":$display" import -window root "$out"
echo "screenshot: $out"
