#!/usr/bin/env bash
# Renders the Tallowick window with a few groups and tasks, the task dialog in
# two schedule modes and the group dialog into docs/screenshots/, against a
# Kestrine started in the console on a temporary store, under Xvfb.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
BUILD="${MCS_BUILD_DIR:-$ROOT/build}"
OUT="${1:-$ROOT/docs/screenshots}"
cmake --build "$BUILD" -j"${MCS_JOBS:-4}" --target Kestrine manager_screenshots >/dev/null
KESTRINE="$(find "$BUILD" -name Kestrine -type f -perm -u+x | head -1)"
SHOTS="$(find "$BUILD" -name manager_screenshots -type f -perm -u+x | head -1)"
WORK="$(mktemp -d)"
mkdir -p "$WORK/store" "$WORK/run" "$OUT"
chmod 700 "$WORK/run"
export XDG_RUNTIME_DIR="$WORK/run" XDG_CONFIG_HOME="$WORK/config"
printf '[Database]\nPath=%s\n[System]\nLogArchivePath=%s\n' "$WORK/store/scheduler.db" "$WORK/store/kestrine.log" \
    > "$WORK/store/config.ini"
printf '#!/bin/sh\nexit 0\n' > "$WORK/recorder.sh"
chmod +x "$WORK/recorder.sh"
"$KESTRINE" --console --note --config "$WORK/store/config.ini" >"$WORK/kestrine.out" 2>&1 &
KPID=$!
cleanup() { [ -S "$WORK/run/KestrinePipe" ] || cat "$WORK/kestrine.out" >&2; kill "$KPID" 2>/dev/null || true; wait "$KPID" 2>/dev/null || true; rm -rf "$WORK"; }
trap cleanup EXIT
for _ in $(seq 1 100); do [ -S "$WORK/run/KestrinePipe" ] && break; sleep 0.1; done
xvfb-run -a -s "-screen 0 1400x1000x24" "$SHOTS" "$OUT" "$WORK/recorder.sh"
ls -l "$OUT"
