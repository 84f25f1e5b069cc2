#!/usr/bin/env bash
# Headless replay of an input script against the game time its steps add up to: quillmark
# --headless plays the script with the demo pack, fixed 1/60 s frames, and saves its screenshots.
# Every run is timed from outside (wall clock, start-up and the last PNG included) and must exit
# with status 0 having written every screenshot the script takes. Prints a Markdown table of the
# median and the goal: a replay takes at most a tenth of its game time.
#
# Run by hand, not in CI:  bash bench/script_replay.sh
#   SCRIPT=F   the input script (default: tests/scripts/first-chapter.txt)
#   RUNS=N     measured runs after one warm-up (default 5, at least 3)
#   EVERY=1    also time --draw-every-frame (every frame through the software renderer), once
#              after its warm-up: about 100 s for the first chapter
set -euo pipefail

cd "$(dirname "$0")/.."
root=$PWD
script=$(realpath "${SCRIPT:-tests/scripts/first-chapter.txt}")
runs=${RUNS:-5}
if [ "$runs" -lt 3 ]; then
  echo "script_replay.sh: RUNS must be at least 3" >&2
  exit 1
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

if ! { [ -f build-rel/CMakeCache.txt ] || cmake -S . -B build-rel -G Ninja -DCMAKE_BUILD_TYPE=Release; } >"$work/build.log" 2>&1 ||
   ! cmake --build build-rel --target quillmark >>"$work/build.log" 2>&1; then
  echo "script_replay.sh: building quillmark failed:" >&2
  tail -n 40 "$work/build.log" >&2
  exit 1
fi
if [ "$(sed -n 's/^CMAKE_BUILD_TYPE:[A-Z]*=//p' build-rel/CMakeCache.txt)" != Release ]; then
  echo "script_replay.sh: build-rel is not a Release build" >&2
  exit 1
fi
quillmark=$root/build-rel/app/quillmark

# The game time the script plays, as the script player counts frames: a wait rounds to whole
# frames, a press, click, key or screenshot takes one frame, hold, release and debug none.
read -r frames shots < <(awk '
  /^[ \t]*(#|$)/ { next }
  $1 == "quit" { exit }
  $1 == "wait" { f += int($2 * 60 + 0.5) }
  $1 == "frames" { f += $2 }
  $1 ~ /^(press|click|click-node|key)$/ { f += 1 }
  $1 == "screenshot" { f += 1; s += 1 }
  END { print f + 0, s + 0 }' "$script")
game=$(awk -v f="$frames" 'BEGIN { printf "%.2f", f / 60 }')

export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
# Runs the replay once with extra options; prints its wall time in microseconds.
run_one() {
  local shots_dir status=0 start end
  shots_dir=$(mktemp -d "$work/shots.XXXX")
  start=$(date +%s%N)
  "$quillmark" --headless --seed 1 --script "$script" --screenshots "$shots_dir" "$@" "$root/games/demo" >"$work/out" 2>"$work/err" || status=$?
  end=$(date +%s%N)
  local written
  written=$(find "$shots_dir" -name '*.png' | wc -l)
  if [ "$status" -ne 0 ] || [ "$written" -ne "$shots" ]; then
    echo "script_replay.sh: the replay $* ended with status $status and $written of $shots screenshots; its output:" >&2
    cat "$work/out" "$work/err" >&2
    exit 1
  fi
  rm -rf "$shots_dir"
  echo $(( (end - start) / 1000 ))
}

load_before=$(cut -d' ' -f1-3 /proc/loadavg)
run_one >/dev/null  # warm-up: page cache
for _ in $(seq "$runs"); do run_one >>"$work/saved.runs"; done
if [ "${EVERY:-0}" = 1 ]; then
  run_one --draw-every-frame >/dev/null
  run_one --draw-every-frame >"$work/every.runs"
fi
load_after=$(cut -d' ' -f1-3 /proc/loadavg)

median() {  # of the numbers in file $1
  sort -n "$1" | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
spread() {  # fastest–slowest of file $1
  sort -n "$1" | awk 'NR == 1 { lo = $1 } { hi = $1 } END { printf "%.2f–%.2f s", lo / 1e6, hi / 1e6 }'
}

echo
echo "Headless replay of ${script#"$root"/}: $frames frames, $game s of game time, $shots screenshots;"
echo "Release build, $(nproc) cores, load average $load_before before and $load_after after."
echo
echo "| drawing | runs | median wall time | wall, fastest–slowest | wall ÷ game time |"
echo "| --- | ---: | ---: | ---: | ---: |"
awk -v w="$(median "$work/saved.runs")" -v sp="$(spread "$work/saved.runs")" -v g="$game" -v n="$runs" \
  'BEGIN { printf "| screenshot frames only | %d | %.2f s | %s | %.3f |\n", n, w / 1e6, sp, w / 1e6 / g }'
if [ -f "$work/every.runs" ]; then
  awk -v w="$(median "$work/every.runs")" -v g="$game" \
    'BEGIN { printf "| every frame (--draw-every-frame) | 1 | %.2f s | one run | %.3f |\n", w / 1e6, w / 1e6 / g }'
fi
echo
awk -v w="$(median "$work/saved.runs")" -v g="$game" 'BEGIN {
  printf "Goal, at most a tenth of the game time (%.2f s): %s.\n", g / 10, (w / 1e6 <= g / 10) ? "met" : "missed"
}'
