#!/usr/bin/env bash
# Installs every Debian package the build, the programs and the tests need.
# Idempotent: when everything is present it only checks and returns.
#   setup-deps.sh            what the programs need
#   setup-deps.sh --tests    also what only the tests and screenshots need (the
#                            private sound servers they start)
set -euo pipefail

# libvulkan-dev, glslc and spirv-headers build whisper.cpp's Vulkan backend;
# mesa-vulkan-drivers gives a machine without a GPU a software Vulkan device.
PACKAGES=(
    build-essential cmake ninja-build pkg-config ccache git
    qt6-base-dev qt6-multimedia-dev libqt6sql6-sqlite qt6-tools-dev qt6-tools-dev-tools
    qt6-l10n-tools libgl-dev
    # Qt's own texts (standard buttons, dialogs) in the interface languages.
    qt6-translations-l10n
    libavformat-dev libavcodec-dev libavutil-dev libswresample-dev ffmpeg
    libwebrtc-audio-processing-dev libspeexdsp-dev libopencc-dev opencc libmarisa-dev
    libpulse-dev pulseaudio-utils
    sqlite3 xvfb xauth espeak-ng sox imagemagick fonts-wqy-microhei
    # The interface languages: Chinese, Japanese and Korean, Arabic, and the
    # pictographs in the task dialog's titles.
    fonts-noto-cjk fonts-noto-core fonts-noto-color-emoji
    openssl unzip
    libvulkan-dev glslc spirv-headers mesa-vulkan-drivers
)
# whisper.cpp's source is fetched with npm; a machine that already has Node.js
# and npm from elsewhere (whose nodejs conflicts with Debian's npm package)
# keeps its own.
if ! command -v npm >/dev/null 2>&1; then
    PACKAGES+=(npm)
fi

# Only the tests use these: the audio tests start private PulseAudio and
# PipeWire servers. The programs need only the sound server the desktop already
# runs (through libpulse), so the plain set-up installs no daemon: the
# PulseAudio daemon would compete with pipewire-pulse for the session's sound
# socket on a PipeWire desktop. xdotool presses the recorder's hot key in
# bench/bench_recorder.sh. openbox frames the manager's window in its
# placement test, as a desktop's window manager does.
TEST_PACKAGES=(pulseaudio pipewire pipewire-pulse wireplumber dbus xdotool openbox)
if [ "${1:-}" = "--tests" ]; then
    PACKAGES+=("${TEST_PACKAGES[@]}")
fi

missing=()
for p in "${PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done
if [ ${#missing[@]} -eq 0 ]; then
    echo "setup-deps: all packages present"
    exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then
    command -v sudo >/dev/null || { echo "setup-deps: need root or sudo to install: ${missing[*]}" >&2; exit 1; }
    SUDO="sudo"
fi
echo "setup-deps: installing ${missing[*]}"
$SUDO env DEBIAN_FRONTEND=noninteractive apt-get update -qq
$SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
