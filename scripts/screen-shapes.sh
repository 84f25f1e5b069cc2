#!/usr/bin/env bash
# Screenshots of the main menu and the game screen at four screen shapes (16:9, 16:10, 4:3, 21:9),
# one folder per size. Usage: bash scripts/screen-shapes.sh [OUT] (default /tmp/shapes-shots),
# after building into build/.
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-/tmp/shapes-shots}
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
for size in 1920x1080 1680x1050 1024x768 2560x1080; do
  mkdir -p "$out/$size"
  build/app/quillmark --headless --seed 1 --size "$size" --script tests/scripts/screen-shapes.txt \
    --screenshots "$out/$size" games/demo >/dev/null
done
echo "screenshots in $out"
