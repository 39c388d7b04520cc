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
. "$(dirname "$0")/screenshot-common.sh"
out=${1:-$root/docs/screenshots}
program="$build/bin/render_dialogs"
[ -x "$program" ] || { echo "no $program: build first (scripts/build.sh)" >&2; exit 1; }

screens_sound
sox -n -t raw -r 48000 -c 2 -b 16 -e signed - synth 30 sine 440 vol 0.5 2>/dev/null \
    | pacat -d mcs_speaker --format=s16le --rate=48000 --channels=2 --latency-msec=20 &
screens_track $!
screens_display
mkdir -p "$out"
screens_run "$program" "$out"
