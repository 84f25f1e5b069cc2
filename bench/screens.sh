#!/usr/bin/env bash
# What each of the demo's screens draws per frame: the headless replays of the screen scripts
# with --stats, one row per screenshot (draw calls, quads, and the area covered and blended, in
# screens: 1 = the whole 1920x1080 canvas once). The figures depend on the scene alone, not on
# the machine or its GPU. Prints a Markdown table, and the largest blended area last.
#
# Run by hand:  bash bench/screens.sh [SCRIPT...]   (default: every script in tests/scripts/)
#   QUILLMARK=path  the program to run (default: build/app/quillmark, built if missing)
#   PACK=folder     the pack the scripts play (default: games/demo; a script's "# pack: NAME"
#                   line picks games/NAME)
#   SHOTS=folder    keep the screenshots there, one folder per script (to compare two builds)
set -euo pipefail

cd "$(dirname "$0")/.."
quillmark=${QUILLMARK:-build/app/quillmark}
if [ ! -x "$quillmark" ]; then
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build build --target quillmark >/dev/null
fi
scripts=("$@")
if [ ${#scripts[@]} -eq 0 ]; then scripts=(tests/scripts/*.txt); fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
echo "| script | screenshot | draw calls | quads | covered | blended |"
echo "|---|---|---:|---:|---:|---:|"
for script in "${scripts[@]}"; do
  name=$(basename "$script" .txt)
  pack=${PACK:-games/demo}
  pack_line=$(sed -n 's/^# pack: *//p' "$script" | head -n1)
  if [ -n "$pack_line" ]; then pack=games/$pack_line; fi
  "$quillmark" --headless --seed 1 --stats --script "$script" --screenshots "${SHOTS:-$work}/$name" "$pack" 2>/dev/null |
    sed -n 's/^stats \([^:]*\): \([0-9]*\) draw calls, \([0-9]*\) quads, \([0-9.]*\) screens blended of \([0-9.]*\) covered$/\1 \2 \3 \4 \5/p' |
    while read -r shot calls quads blended covered; do
      echo "| $name | $shot | $calls | $quads | $covered | $blended |"
      echo "$blended $name/$shot" >>"$work/blended"
    done || echo "$script: the replay failed; its rows above are the screenshots it reached" >&2
done
if [ -s "$work/blended" ]; then
  echo
  echo "largest blended area: $(sort -rn "$work/blended" | head -n1)"
fi
