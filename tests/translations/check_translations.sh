#!/usr/bin/env bash
# Fails when an interface translation file is incomplete or stale: copies of
# every .ts file are brought up to date with the current sources (as a
# developer would with lupdate), so a text added to the code without updating
# the files shows as unfinished and a text removed from it as vanished; then
# scripts/ts-tool.py checks the copies. The files in the tree stay untouched.
#
#   check_translations.sh <lupdate> <source root>
set -euo pipefail
lupdate=$1
root=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cp "$root"/resources/translations/*.ts "$work/"
cd "$root"
# The same arguments that made the files, without -no-obsolete, so that texts
# gone from the code stay in the copies and are reported.
# Its notes about the sources go to a log, shown only when it fails.
"$lupdate" -silent -I . -locations none recorder -ts "$work"/purlwavex_*.ts >"$work/lupdate.log" 2>&1 \
    && "$lupdate" -silent -I . -locations none scheduler/manager -ts "$work"/Tessaloom_*.ts >>"$work/lupdate.log" 2>&1 \
    || { cat "$work/lupdate.log" >&2; echo "lupdate failed" >&2; exit 1; }

if ! python3 "$root/scripts/ts-tool.py" check "$work"/*.ts | sed "s|$work/|resources/translations/|"; then
    echo "Bring the files up to date with:" >&2
    echo "  lupdate -I . -no-obsolete -locations none recorder -ts resources/translations/purlwavex_*.ts" >&2
    echo "  lupdate -I . -no-obsolete -locations none scheduler/manager -ts resources/translations/Tessaloom_*.ts" >&2
    echo "then translate what is reported (scripts/ts-tool.py export/import)." >&2
    exit 1
fi
