#!/usr/bin/env bash
# Prints ctest's resource file for N sound slots (see scripts/test.sh):
#   sound-slots.sh N [H] > sound-slots.json
#   MCS_SOUND_SLOTS=N ctest --resource-spec-file sound-slots.json ...
# The fixtures read MCS_SOUND_SLOTS to start that many servers of each kind,
# so the two must agree. H is the number of "heavy" lanes, for the tests that
# keep every core busy (mcs_heavy_test): by default one per four cores, at
# least one.
set -euo pipefail
n=${1:-}
[[ "$n" =~ ^[1-9][0-9]*$ ]] || { echo "usage: $0 <number of slots> [heavy lanes]" >&2; exit 2; }
cores=$(nproc)
h=${2:-$(( cores / 4 < 1 ? 1 : cores / 4 ))}
[[ "$h" =~ ^[1-9][0-9]*$ ]] || { echo "usage: $0 <number of slots> [heavy lanes]" >&2; exit 2; }
units() {
    for ((i = 1; i <= $1; i++)); do
        [ "$i" -gt 1 ] && printf ', '
        printf '{"id": "%d", "slots": 1}' "$i"
    done
}
printf '{\n  "version": {"major": 1, "minor": 0},\n  "local": [\n    {"sound": [%s],\n     "heavy": [%s]}\n  ]\n}\n' \
    "$(units "$n")" "$(units "$h")"

