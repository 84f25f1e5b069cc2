#!/usr/bin/env bash
# Installs every Debian 12 package that building, running and testing Quillmark needs.
# Does nothing when all of them are already there; otherwise runs apt-get as root or via sudo.
set -euo pipefail

packages=(
  # build
  g++ cmake ninja-build pkg-config
  # libraries
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libsqlite3-dev nlohmann-json3-dev libcli11-dev libfmt-dev
  libcurl4-openssl-dev libssl-dev libzip-dev
  # the attract video: decoding (FFmpeg's libraries) and encoding it at pack-build time (ffmpeg)
  libavformat-dev libavcodec-dev libswscale-dev libavutil-dev ffmpeg
  # tests, benchmarks, fuzzing, headless window tests
  libgtest-dev libgmock-dev libbenchmark-dev clang libclang-rt-14-dev xvfb xauth libxtst-dev
  # the picture bundle tests' local web server
  python3
  # asset generator
  libcairo2-dev fonts-dejavu-core
  # sound generator (Ogg Vorbis) and the demo pack's fonts
  libvorbis-dev fonts-ebgaramond fonts-linuxlibertine
  # the caravan pack's fonts
  fonts-paratype fonts-comfortaa
  # web build (its libraries come from Debian's sources: dpkg-dev unpacks them, tcl makes
  # SQLite's one-file source) and its test in a real browser
  emscripten dpkg-dev tcl make chromium chromium-driver python3-selenium
)

# --bench adds what bench/startup.sh needs: the two engines it compares start-up against, GNU time
# for peak memory and the software OpenGL they all draw with under Xvfb. CI never passes it.
if [ "${1:-}" = "--bench" ]; then
  packages+=(love godot3 time libgl1-mesa-dri)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  as_root=()
elif command -v sudo >/dev/null 2>&1; then
  as_root=(sudo)
else
  echo "error: need root or sudo to install: ${missing[*]}" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -q
"${as_root[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
