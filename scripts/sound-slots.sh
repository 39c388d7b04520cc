#!/usr/bin/env bash
# Prints ctest's resource file for N sound slots (see scripts/test.sh):
#   sound-slots.sh N > sound-slots.json
#   MCS_SOUND_SLOTS=N ctest --resource-spec-file sound-slots.json ...
# The fixtures read MCS_SOUND_SLOTS to start that many servers of each kind,
# so the two must agree.
set -euo pipefail
n=${1:-}
[[ "$n" =~ ^[1-9][0-9]*$ ]] || { echo "usage: $0 <number of slots>" >&2; exit 2; }
printf '{\n  "version": {"major": 1, "minor": 0},\n  "local": [\n    {"sound": ['
for ((i = 1; i <= n; i++)); do
    [ "$i" -gt 1 ] && printf ', '
    printf '{"id": "%d", "slots": 1}' "$i"
done
printf ']}\n  ]\n}\n'
