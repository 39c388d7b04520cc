# Shared start-up of the screenshot scripts; sourced, not run. Sets $root,
# $build and $work (a temporary folder removed on exit) and offers:
#   screens_need <command>...         fail with a hint when a command is missing
#   screens_sound                     the tests' private sound server (exports PULSE_SERVER)
#   screens_display [WxHxD]           a virtual X server (sets $display); MCS_SCREEN
#                                     (for example 1024x768x24) overrides the size, to
#                                     look at the windows on a smaller screen
#   screens_window_manager            a window manager on that display (openbox), when
#                                     installed, so windows get title bars and borders
#   screens_kestrine                  the scheduler service in the console on a private
#                                     store (exports XDG_RUNTIME_DIR, XDG_CONFIG_HOME)
#   screens_run <program> [args...]   runs a program on that display with a private home
#                                     (and the service's runtime folder once it runs)
#   screens_track <pid>               ends that process on exit
# Everything started here is stopped on exit, newest first.
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${MCS_BUILD_DIR:-$root/build}
work=$(mktemp -d)
display=""
_screens_pids=()
_screens_sound=""
_screens_runtime=""

screens_cleanup() {
    local i
    for ((i = ${#_screens_pids[@]} - 1; i >= 0; i--)); do
        kill "${_screens_pids[$i]}" 2>/dev/null || true
        wait "${_screens_pids[$i]}" 2>/dev/null || true
    done
    [ -n "$_screens_sound" ] && "$root/scripts/pulse-fixture.sh" stop "$work/pulse" >/dev/null 2>&1 || true
    rm -rf "$work"
}
trap screens_cleanup EXIT

screens_track() { _screens_pids+=("$1"); }

screens_need() {
    local c
    for c in "$@"; do
        command -v "$c" >/dev/null || { echo "needs $c (scripts/setup-deps.sh --tests installs it)" >&2; exit 1; }
    done
}

screens_sound() {
    "$root/scripts/pulse-fixture.sh" start "$work/pulse" >/dev/null
    _screens_sound=1
    export PULSE_SERVER="unix:$work/pulse/native"
}

screens_display() {
    screens_need Xvfb
    # Xvfb picks a free display number and writes it to the given descriptor.
    exec 3<> <(:)
    Xvfb -displayfd 3 -screen 0 "${MCS_SCREEN:-${1:-1024x800x24}}" -nolisten tcp -noreset >/dev/null 2>&1 &
    screens_track $!
    read -r -t 10 display <&3 || { echo "Xvfb did not start" >&2; exit 1; }
    exec 3<&-
}

screens_window_manager() {
    command -v openbox >/dev/null || { echo "no window manager (openbox) installed: frames are not shown" >&2; return 0; }
    DISPLAY=":$display" openbox --sm-disable >"$work/openbox.log" 2>&1 &
    screens_track $!
    # Up once it owns the screen's window-manager selection.
    for _ in $(seq 1 50); do
        DISPLAY=":$display" xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
        sleep 0.1
    done
    echo "openbox did not start" >&2
}

screens_kestrine() {
    local kestrine="$build/bin/Kestrine"
    [ -x "$kestrine" ] || kestrine=$(find "$build" -name Kestrine -type f -perm -u+x | head -1)
    [ -n "$kestrine" ] || { echo "no Kestrine: build first (scripts/build.sh)" >&2; exit 1; }
    mkdir -p "$work/store" "$work/run"
    chmod 700 "$work/run"
    # The programs run later find the service's socket in this folder.
    _screens_runtime="$work/run"
    export XDG_RUNTIME_DIR="$work/run" XDG_CONFIG_HOME="$work/config"
    printf '[Database]\nPath=%s\n[System]\nLogArchivePath=%s\n' "$work/store/scheduler.db" "$work/store/kestrine.log" \
        > "$work/store/config.ini"
    "$kestrine" --console --note --config "$work/store/config.ini" >"$work/kestrine.out" 2>&1 &
    screens_track $!
    for _ in $(seq 1 100); do [ -S "$work/run/KestrinePipe" ] && return 0; sleep 0.1; done
    echo "Kestrine did not start:" >&2
    cat "$work/kestrine.out" >&2
    exit 1
}

screens_run() {
    mkdir -p "$work/home/config" "$work/home/data" "$work/home/run"
    chmod 700 "$work/home/run"
    env DISPLAY=":$display" QT_QPA_PLATFORM=xcb HOME="$work/home" XDG_CONFIG_HOME="$work/home/config" \
        XDG_DATA_HOME="$work/home/data" XDG_RUNTIME_DIR="${_screens_runtime:-$work/home/run}" "$@"
}
