#!/usr/bin/env bash
# Renders the Tallowick window with a few groups and tasks, the task dialog in
# two schedule modes and the group dialog into docs/screenshots/, against a
# Kestrine started in the console on a temporary store, under Xvfb.
set -euo pipefail
. "$(dirname "$0")/screenshot-common.sh"
out="${1:-$root/docs/screenshots}"
cmake --build "$build" -j"${MCS_JOBS:-4}" --target Kestrine manager_screenshots >/dev/null
shots="$(find "$build" -name manager_screenshots -type f -perm -u+x | head -1)"
printf '#!/bin/sh\nexit 0\n' > "$work/recorder.sh"
chmod +x "$work/recorder.sh"
screens_kestrine
screens_display 1400x1000x24
mkdir -p "$out"
screens_run "$shots" "$out" "$work/recorder.sh"
ls -l "$out"
