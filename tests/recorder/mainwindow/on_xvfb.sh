#!/usr/bin/env bash
# Runs a test program on a virtual X server of its own, with or without a
# window manager (openbox, which frames windows with title bars and borders),
# so the program sees real window geometry on a screen of the given size.
#
#   on_xvfb.sh <width>x<height> wm|bare <program> [args...]
#
# Everything started here ends with the program; its exit status is returned.
set -uo pipefail
size=$1
manager=$2
shift 2
for c in Xvfb; do
    command -v "$c" >/dev/null || { echo "needs $c (scripts/setup-deps.sh --tests installs it)" >&2; exit 1; }
done
if [ "$manager" = wm ] && ! command -v openbox >/dev/null; then
    echo "needs openbox (scripts/setup-deps.sh --tests installs it)" >&2
    exit 1
fi
work=$(mktemp -d)
pids=()
cleanup() {
    local i
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
        kill "${pids[$i]}" 2>/dev/null || true
        wait "${pids[$i]}" 2>/dev/null || true
    done
    rm -rf "$work"
}
trap cleanup EXIT

# Xvfb picks a free display number and writes it to the given descriptor;
# -noreset keeps it from resetting when its last client leaves.
exec 3<> <(:)
Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -noreset >"$work/xvfb.log" 2>&1 &
pids+=($!)
read -r -t 30 display <&3 || { echo "Xvfb did not start:" >&2; cat "$work/xvfb.log" >&2; exit 1; }
exec 3<&-
export DISPLAY=":$display"

if [ "$manager" = wm ]; then
    # openbox runs its start-up command once it manages the screen.
    openbox --sm-disable --startup "touch '$work/wm-ready'" >"$work/openbox.log" 2>&1 &
    pids+=($!)
    for _ in $(seq 1 300); do
        [ -e "$work/wm-ready" ] && break
        sleep 0.1
    done
    [ -e "$work/wm-ready" ] || { echo "openbox did not start:" >&2; cat "$work/openbox.log" >&2; exit 1; }
    # The program waits for the frames a window manager gives its windows.
    export MCS_TEST_WINDOW_MANAGER=1
fi

QT_QPA_PLATFORM=xcb "$@" &
pids+=($!)
wait "${pids[-1]}"
status=$?
unset 'pids[-1]'
exit $status
