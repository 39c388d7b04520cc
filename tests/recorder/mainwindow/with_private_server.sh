#!/usr/bin/env bash
# Runs a test program that starts and stops a sound server of its own (the
# fixture scripts) in a private folder made here, handed to it as
# MCS_PRIVATE_SERVER_DIR, and stops whatever server is left in that folder
# when the program ends, however it ends (a crash or a time-out included),
# stopped (SIGSTOP) or not.
#
#   with_private_server.sh <source dir> <program> [args...]
#
# The program's exit status is returned.
set -uo pipefail
source_dir=$1
shift
# Short: the server's socket lives in this folder.
dir=$(mktemp -d /tmp/mcs-srv-XXXXXX)
cleanup() {
    # A server a test left stopped (a hung server's test) takes its ending
    # signal at once.
    for f in "$dir"/*.pid; do
        [ -f "$f" ] && kill -CONT "$(cat "$f")" 2>/dev/null
    done
    bash "$source_dir/scripts/pulse-fixture.sh" stop "$dir" >/dev/null 2>&1 || true
    bash "$source_dir/scripts/pipewire-fixture.sh" stop "$dir" >/dev/null 2>&1 || true
    rm -rf "$dir"
}
child=
trap cleanup EXIT
trap '[ -n "$child" ] && kill "$child" 2>/dev/null && wait "$child"; exit 143' TERM INT HUP
export MCS_PRIVATE_SERVER_DIR="$dir"
"$@" &
child=$!
wait "$child"
status=$?
child=
exit $status
