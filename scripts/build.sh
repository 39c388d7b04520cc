#!/usr/bin/env bash
# Configures and builds the whole suite into ./build (or $MCS_BUILD_DIR).
# MCS_TARGETS (space-separated) builds only those targets, for example
# MCS_TARGETS="PurlwaveX Kestrine Tallowick"; arguments go to the configure step.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${MCS_BUILD_DIR:-$root/build}
jobs=${MCS_JOBS:-$(nproc)}
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=${MCS_BUILD_TYPE:-RelWithDebInfo} "$@"
targets=()
for t in ${MCS_TARGETS:-}; do
    targets+=(--target "$t")
done
cmake --build "$build" -j "$jobs" "${targets[@]}"
