#!/usr/bin/env bash
# Renders the recorder's main window and the manager's window in every
# interface language under a virtual X server into docs/screenshots/languages/
# (purlwavex_<code>.png, tallowick_<code>.png), the recorder with the tests'
# private sound server and the manager against a Kestrine on a private store.
#
#   scripts/screenshot-languages.sh [output folder] [--dialogs <folder>]
#
# --dialogs also writes the settings dialog's tabs, the player and the task
# dialog in each language there, to check that long or right-to-left texts fit.
# Needs Xvfb and the fonts of scripts/setup-deps.sh; uses $MCS_BUILD_DIR (default build/).
set -euo pipefail
. "$(dirname "$0")/screenshot-common.sh"
out="$root/docs/screenshots/languages"
[ $# -gt 0 ] && [ "$1" != "--dialogs" ] && { out=$1; shift; }
dialogs=()
[ $# -eq 2 ] && [ "$1" = "--dialogs" ] && dialogs=(--dialogs "$2")
cmake --build "$build" -j"${MCS_JOBS:-4}" --target Kestrine manager_screenshots render_languages >/dev/null

# English first, then the languages with a translation file, as each program
# names them (the manager maps cn, zh and pt onto zh_CN, zh_TW and pt_BR).
recorder_codes=(en)
for f in "$root"/resources/translations/purlwavex_*.ts; do
    f=${f##*/purlwavex_}
    [ "${f%.ts}" = en ] || recorder_codes+=("${f%.ts}")
done
manager_codes=(en)
for f in "$root"/resources/translations/Tessaloom_*.ts; do
    f=${f##*/Tessaloom_}
    case "${f%.ts}" in
        en) ;;
        zh_CN) manager_codes+=(cn) ;;
        zh_TW) manager_codes+=(zh) ;;
        pt_BR) manager_codes+=(pt) ;;
        *) manager_codes+=("${f%.ts}") ;;
    esac
done

printf '#!/bin/sh\nexit 0\n' > "$work/recorder.sh"
chmod +x "$work/recorder.sh"
screens_sound
screens_kestrine
screens_display 1400x1000x24
mkdir -p "$out"
screens_run "$build/bin/render_languages" "$out" "${dialogs[@]}" "${recorder_codes[@]}"
screens_run "$(find "$build" -name manager_screenshots -type f -perm -u+x | head -1)" \
    "$out" "$work/recorder.sh" "${dialogs[@]}" "${manager_codes[@]}"
