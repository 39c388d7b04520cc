#!/usr/bin/env bash
# Renders the recorder's main window under a virtual X server and saves a
# screenshot, with the private sound server of the tests standing in for the
# sound hardware.
#
#   scripts/screenshot-recorder.sh [output.png]     (default: build/screenshot-recorder.png)
#
# Needs Xvfb and ImageMagick's import; uses $MCS_BUILD_DIR (default build/).
set -euo pipefail
. "$(dirname "$0")/screenshot-common.sh"
out=${1:-$build/screenshot-recorder.png}
program="$build/bin/PurlwaveX"
[ -x "$program" ] || { echo "no $program: build first (scripts/build.sh)" >&2; exit 1; }
screens_need import

screens_sound
screens_display
mkdir -p "$(dirname "$out")"
screens_run "$program" >"$work/recorder.log" 2>&1 &
app_pid=$!
screens_track "$app_pid"
sleep "${MCS_SCREENSHOT_DELAY:-4}"
kill -0 "$app_pid" 2>/dev/null || { echo "PurlwaveX exited early; log:" >&2; cat "$work/recorder.log" >&2; exit 1; }
DISPLAY=":$display" import -window root "$out"
echo "screenshot: $out"
