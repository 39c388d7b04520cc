#!/usr/bin/env bash
# Renders the live subtitle panel, the settings dialog's voice-to-text tab and
# the speech-model select dialog under a virtual X server (private home folder,
# the tests' private sound server) and saves them as PNG files.
#
#   scripts/screenshot-voice.sh [output folder]   (default: docs/screenshots)
#
# Needs Xvfb; uses $MCS_BUILD_DIR (default build/).
set -euo pipefail
. "$(dirname "$0")/screenshot-common.sh"
out=${1:-$root/docs/screenshots}
program="$build/bin/render_voice"
[ -x "$program" ] || { echo "no $program: build first (scripts/build.sh)" >&2; exit 1; }

screens_sound
screens_display
mkdir -p "$out"
screens_run "$program" "$out"
