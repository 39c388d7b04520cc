#!/usr/bin/env bash
# What the whole recorder costs, against FFmpeg's own command capturing the
# same sound into the same format.
#
#   bench/bench_recorder.sh [--idle S] [--record S] [--runs N] [case...]
#   cases: pc-wav  mixed-mp3  mic-mp3   (default: all three)
#
# For each case and run: starts a private sound server (the tests' fixture)
# with a tone playing into the speaker and speech into the microphone, and a
# virtual X server; starts PurlwaveX with the window open and measures its CPU
# for --idle seconds (default 10); starts a recording with the start/stop hot
# key, measures --record seconds (default 40), stops it with the hot key; then
# runs FFmpeg capturing the same sources into the same format and measures it
# the same way. Prints CPU in milliseconds per second, the ratio recorder /
# FFmpeg (for the mixed case also against FFmpeg plus the echo canceller's own
# cost, measured in the same run by bench_sources --floor), per-thread CPU and
# wake-ups per second (voluntary context switches), and the peak RSS.
# Needs a build (build/bin or $MCS_BUILD_DIR/bin), Xvfb, xdotool and ffmpeg.
set -euo pipefail
. "$(dirname "$0")/../scripts/screenshot-common.sh"

idle=10
record=40
runs=1
cases=()
while [ $# -gt 0 ]; do
    case "$1" in
    --idle) idle=$2; shift 2 ;;
    --record) record=$2; shift 2 ;;
    --runs) runs=$2; shift 2 ;;
    -h|--help) sed -n '2,19p' "$0"; exit 0 ;;
    *) cases+=("$1"); shift ;;
    esac
done
[ ${#cases[@]} -gt 0 ] || cases=(pc-wav mixed-mp3 mic-mp3)

program="$build/bin/PurlwaveX"
floorbench="$build/bin/bench_sources"
[ -x "$program" ] || { echo "no $program: build first (scripts/build.sh)" >&2; exit 1; }
screens_need Xvfb xdotool ffmpeg sox espeak-ng paplay pactl
hz=$(getconf CLK_TCK)
warmup=3

# --- sounds: a tone for the speaker, speech for the microphone ------------------
length=$((idle + record + 30))
sox -n -r 48000 -c 2 -b 16 "$work/speaker.wav" synth "$length" sine 440 vol 0.3
espeak-ng -w "$work/speech1.wav" "This is the microphone speaking while the computer plays a tone, \
over and over again, so that the recorder has a voice to clean." 2>/dev/null
sox "$work/speech1.wav" -r 48000 -c 2 "$work/speech2.wav" pad 0 1
repeats=$((length / 6 + 1))
sox "$work/speech2.wav" "$work/mic.wav" repeat "$repeats"

# --- measuring a process from /proc ------------------------------------------
# Prints "<utime+stime ticks>" of a whole process.
proc_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat" 2>/dev/null || echo 0; }

# Writes one line per thread: "<tid> <name> <cpu ticks> <switches>".
thread_snapshot() {
    local pid=$1 t name ticks sw
    for t in /proc/"$pid"/task/*; do
        [ -r "$t/stat" ] || continue
        name=$(cat "$t/comm" 2>/dev/null || echo "?")
        ticks=$(awk '{ sub(/^.*\) /, ""); print $12 + $13 }' "$t/stat" 2>/dev/null || echo 0)
        sw=$(awk '/^voluntary_ctxt_switches|^nonvoluntary_ctxt_switches/ { s += $2 } END { print s + 0 }' \
            "$t/status" 2>/dev/null || echo 0)
        echo "${t##*/} ${name// /_} $ticks $sw"
    done
}

rss_mb() { awk '/^VmHWM/ { printf "%.0f", $2 / 1024 }' "/proc/$1/status" 2>/dev/null || echo 0; }

# measure <pid> <seconds> <label>: prints ms of CPU per second and, per
# thread, ms/s and wake-ups/s. Sets $cpu_ms.
measure() {
    local pid=$1 seconds=$2 label=$3 t0 t1 before after
    before=$(thread_snapshot "$pid")
    t0=$(proc_ticks "$pid")
    sleep "$seconds"
    t1=$(proc_ticks "$pid")
    after=$(thread_snapshot "$pid")
    cpu_ms=$(awk -v a="$t0" -v b="$t1" -v hz="$hz" -v s="$seconds" 'BEGIN { printf "%.1f", (b - a) * 1000 / hz / s }')
    printf '  %-28s %7s ms/s   RSS peak %s MB\n' "$label" "$cpu_ms" "$(rss_mb "$pid")"
    join <(sort <<<"$before") <(sort <<<"$after") | awk -v hz="$hz" -v s="$seconds" '
        { ms = ($6 - $3) * 1000 / hz / s; w = ($7 - $4) / s; name[$2] = $2; cpu[$2] += ms; wake[$2] += w }
        END { for (n in name) if (cpu[n] >= 0.5 || wake[n] >= 5) printf "      %-18s %7.1f ms/s %7.0f wake-ups/s\n", n, cpu[n], wake[n] }' |
        sort -k2 -n -r
}

# --- one case ---------------------------------------------------------------
# settings <record-from> <format>: the recorder's store for this case.
write_settings() {
    local from=$1 format=$2 conf="$work/home/config/Vaskel Laboratory"
    mkdir -p "$conf" "$work/out"
    rm -f "$work"/out/*
    cat > "$conf/PurlwaveX.conf" <<EOF
[Audio]
RecordFromType=$from
OutputFormat=$format
AudioBitrate=192000
SampleRate=48000
Channels=2
OutputDirectory=$work/out
LimitType=2
NoiseSuppressionEnabled=$([ "$from" = 0 ] && echo true || echo false)
HotkeyModifierStartStop=ctrl
HotkeyStartStop=F9
EOF
}

start_players() {
    paplay --device=mcs_speaker "$work/speaker.wav" &
    players=($!)
    paplay --device=mcs_micfeed "$work/mic.wav" &
    players+=($!)
}
stop_players() { kill "${players[@]}" 2>/dev/null || true; wait "${players[@]}" 2>/dev/null || true; }

press_hotkey() {
    DISPLAY=":$display" xdotool windowfocus --sync "$1" 2>/dev/null || true
    DISPLAY=":$display" xdotool key --clearmodifiers ctrl+F9
}

wait_for_file() {
    local i
    for i in $(seq 100); do
        compgen -G "$work/out/*" >/dev/null && return 0
        sleep 0.1
    done
    return 1
}

run_case() {
    local name=$1 from format ext ffargs
    case "$name" in
    pc-wav) from=1 format=WAV ext=wav ffargs=(-f pulse -i mcs_speaker.monitor -c:a pcm_s16le) ;;
    mixed-mp3) from=0 format=MP3 ext=mp3
        ffargs=(-f pulse -i mcs_speaker.monitor -f pulse -i mcs_mic -filter_complex amix=inputs=2
                -c:a libmp3lame -b:a 192k) ;;
    mic-mp3) from=2 format=MP3 ext=mp3 ffargs=(-f pulse -i mcs_mic -c:a libmp3lame -b:a 192k) ;;
    *) echo "unknown case $name" >&2; exit 2 ;;
    esac
    echo "== $name (record from $from, $format) =="
    write_settings "$from" "$format"
    start_players
    screens_run "$program" >"$work/recorder-$name.log" 2>&1 &
    local app=$!
    local wid=""
    for _ in $(seq 100); do
        wid=$(DISPLAY=":$display" xdotool search --onlyvisible --class PurlwaveX 2>/dev/null | head -1 || true)
        [ -n "$wid" ] && break
        sleep 0.1
    done
    [ -n "$wid" ] || { echo "PurlwaveX showed no window; log:" >&2; cat "$work/recorder-$name.log" >&2; exit 1; }
    # $app is the shell that started it; measure the program itself.
    local shell=$app
    app=$(pgrep -P "$shell" | head -1)
    sleep "$warmup"
    measure "$app" "$idle" "recorder, window open"
    local idle_ms=$cpu_ms
    press_hotkey "$wid"
    wait_for_file || { echo "the hot key started no recording; log:" >&2; tail -30 "$work/recorder-$name.log" >&2; exit 1; }
    sleep 1
    measure "$app" "$record" "recorder, recording"
    local rec_ms=$cpu_ms
    press_hotkey "$wid"
    sleep 2
    kill -TERM "$app" 2>/dev/null || true
    wait "$shell" 2>/dev/null || true
    rm -f "$work"/out/*

    ffmpeg -nostdin -loglevel error "${ffargs[@]}" -y "$work/out/ffmpeg.$ext" &
    local ff=$!
    sleep "$warmup"
    measure "$ff" "$record" "ffmpeg, recording"
    local ff_ms=$cpu_ms
    kill -INT "$ff" 2>/dev/null || true
    wait "$ff" 2>/dev/null || true
    stop_players

    local floor_ms=0
    if [ "$name" = mixed-mp3 ] && [ -x "$floorbench" ]; then
        floor_ms=$("$floorbench" --floor "$record" 2>/dev/null | sed -n 's/^floor_ms_per_s=//p')
        floor_ms=${floor_ms:-0}
        echo "  echo canceller + noise suppression alone: $floor_ms ms/s"
    fi
    awk -v n="$name" -v i="$idle_ms" -v r="$rec_ms" -v f="$ff_ms" -v c="$floor_ms" 'BEGIN {
        printf "  result %-10s idle %6.1f  recording %6.1f  ffmpeg %6.1f ms/s  ratio %5.2fx", n, i, r, f, (f > 0 ? r / f : 0)
        if (c > 0) printf "  (against ffmpeg + canceller %5.2fx)", r / (f + c)
        printf "  idle/recording %4.2f\n", (r > 0 ? i / r : 0)
    }'
}

screens_sound
screens_display
echo "bench_recorder: idle $idle s, recording $record s, $runs run(s); load $(cut -d' ' -f1-3 /proc/loadavg)"
for ((run = 1; run <= runs; run++)); do
    for c in "${cases[@]}"; do
        run_case "$c"
    done
done
