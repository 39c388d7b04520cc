#!/usr/bin/env bash
# Renders the built-in player with a short playlist of real files (the first
# one playing, with its subtitle) under a virtual X server, with the private
# sound server of the tests standing in for the sound hardware, and saves it.
#
#   scripts/screenshot-player.sh [out.png]   (default: docs/screenshots/player.png)
#
# Needs Xvfb, sox; uses $MCS_BUILD_DIR (default build/).
set -euo pipefail
. "$(dirname "$0")/screenshot-common.sh"
out=${1:-$root/docs/screenshots/player.png}
program="$build/bin/render_player"
[ -x "$program" ] || { echo "no $program: build first (scripts/build.sh)" >&2; exit 1; }
screens_need sox

screens_sound
# A short series as the recorder names it, one file with its subtitle.
music="$work/Music"
mkdir -p "$music"
sox -n -r 48000 -c 2 -b 16 "$music/Meeting_20260314_0930_1.wav" synth 12 sine 330 sine 440 remix 1,2 2 tremolo 3 60 vol 0.6
sox -n -r 48000 -c 2 "$music/Meeting_20260314_0930_2.flac" synth 8 sine 523 vol 0.4
sox -n -r 48000 -c 2 "$music/Street_20260315_1400_1.flac" synth 5 pinknoise vol 0.3
cat > "$music/Meeting_20260314_0930_1.srt" <<'SRT'
1
00:00:00,000 --> 00:00:06,000
Good morning, let's start with the weekly figures.

2
00:00:06,000 --> 00:00:12,000
Sales are up four percent on last week.
SRT

screens_display
mkdir -p "$(dirname "$out")"
screens_run "$program" "$out" \
    "$music/Meeting_20260314_0930_1.wav" "$music/Meeting_20260314_0930_2.flac" \
    "$music/Street_20260315_1400_1.flac"
