#!/usr/bin/env bash
# Shows the recorder's window with the docked player and subtitle panel
# through the sequences users go through (each alone; both, opened in either
# order, then the first closed), at 1024x768, 1280x900, 1366x768 and
# 1920x1080 (MCS_SCREENS picks others), under a virtual X server with a window
# manager (openbox, when installed: it gives the windows their title bars,
# which is what the placement must keep on the screen; MCS_NO_WM=1 shows them
# without one), and saves the whole screen after every step.
#
#   scripts/screenshot-docking.sh [output folder]   (default: build/screenshots-docking)
#
# Needs Xvfb and ImageMagick's import; uses $MCS_BUILD_DIR (default build/).
set -euo pipefail
. "$(dirname "$0")/screenshot-common.sh"
out=${1:-$build/screenshots-docking}
program="$build/bin/render_docking"
[ -x "$program" ] || { echo "no $program: build first (scripts/build.sh)" >&2; exit 1; }
screens_need import xprop

screens_sound
mkdir -p "$out"
for size in ${MCS_SCREENS:-1024x768 1280x900 1366x768 1920x1080}; do
    MCS_SCREEN="${size}x24" screens_display
    [ -n "${MCS_NO_WM:-}" ] || screens_window_manager
    screens_run "$program" "$out" "$size" | tee "$out/$size.txt"
done
