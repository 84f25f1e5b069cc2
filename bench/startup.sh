#!/usr/bin/env bash
# Start-up of quillmark with the whole demo pack against minimal card scenes written for LÖVE 11 and
# Godot 3, and for plain SDL2, the libraries quillmark stands on (bench/peers/): each program opens a
# real 1280x720 window on one shared Xvfb server, draws two frames and quits. Every run is timed
# from outside (wall clock) and measured by GNU time (peak resident set), and the programs take
# turns run by run so that load from anything else on the machine falls on all of them alike.
# Prints a Markdown table of the medians.
#
# Run by hand, not in CI (it installs the peer engines):  bash bench/startup.sh
#   RUNS=N        measured runs of each program after one warm-up (default 7, at least 5)
#   BACKGROUND=F  the 1920x1080 picture the peers draw (default: one of the demo pack's backgrounds)
#   SOUND=1       give every program a silent but working audio output, as a player's machine has
#                 one; without it no program here finds a sound card, and quillmark loads no sound
set -euo pipefail

cd "$(dirname "$0")/.."
root=$PWD
runs=${RUNS:-7}
background=$(realpath "${BACKGROUND:-games/demo/sprites/Fon_11.png}")
if [ "$runs" -lt 5 ]; then
  echo "startup.sh: RUNS must be at least 5" >&2
  exit 1
fi

source bench/window-bench.sh
window_bench_prepare startup.sh
font=/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf

read -ra sdl_flags < <(pkg-config --cflags --libs sdl2 SDL2_image SDL2_ttf SDL2_mixer)
cc -std=c11 -O2 bench/peers/sdl/main.c -o "$work/sdl-peer" "${sdl_flags[@]}"

# The peers' engines keep logs and caches under the user's folders; give them throwaway ones so a
# run leaves the user's profile alone. They stay for the whole script, as a user's would.
export XDG_DATA_HOME=$work/home/data XDG_CONFIG_HOME=$work/home/config XDG_CACHE_HOME=$work/home/cache
mkdir -p "$XDG_DATA_HOME" "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME"
export BENCH_BACKGROUND=$background
if [ "${SOUND:-0}" = 1 ]; then
  # SDL's and OpenAL's null outputs; Godot falls back to its own when it finds no sound card.
  export SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null
fi

programs=(quillmark sdl love godot)
declare -A label=(
  [quillmark]="quillmark (demo pack)"
  [sdl]="SDL2 $(dpkg-query -W -f='${Version}' libsdl2-2.0-0 | cut -d+ -f1) (card scene)"
  [love]="LÖVE $(dpkg-query -W -f='${Version}' love | cut -d- -f1) (card scene)"
  [godot]="Godot $(dpkg-query -W -f='${Version}' godot3 | cut -d- -f1) (card scene)"
)

# Runs one program once; appends "wall_microseconds peak_kib" to $work/<name>.runs unless told not to.
run_one() {
  local name=$1 record=$2 out=$work/$1.out err=$work/$1.err cmd
  case $name in
    quillmark)
      # A fresh profile each run: no saves to read, and the user's own profile stays untouched.
      local prefs
      prefs=$(mktemp -d "$work/prefs.XXXX")
      cmd=("$quillmark" --windowed --quit-after-frames 2 --prefs "$prefs/prefs.sqlite" "$root/games/demo") ;;
    sdl) cmd=("$work/sdl-peer" "$background" "$font") ;;
    love) cmd=(love "$root/bench/peers/love" "$background") ;;
    godot) cmd=(godot3 --path "$root/bench/peers/godot" --resolution 1280x720 "$background") ;;
  esac
  local start end status=0
  start=$(date +%s%N)
  /usr/bin/time -v -o "$work/$name.time" "${cmd[@]}" >"$out" 2>"$err" || status=$?
  end=$(date +%s%N)
  # It must have drawn: a clean exit, and for the peers their own word that frame 2 was shown.
  # Quillmark's window loop ends with status 0 only at --quit-after-frames or on a quit event,
  # and nothing sends one here; any "quillmark:" line on stderr is a failure it reported.
  local bad=
  [ "$status" -eq 0 ] || bad="exit status $status"
  case $name in
    quillmark) if grep -q '^quillmark:' "$err"; then bad="it reported an error"; fi ;;
    *) grep -qx 'frame 2' "$out" || bad="${bad:-it never showed its second frame}" ;;
  esac
  if [ -n "$bad" ]; then
    echo "startup.sh: ${label[$name]}: $bad; its output:" >&2
    cat "$out" "$err" >&2
    exit 1
  fi
  local kib
  kib=$(awk -F': ' '/Maximum resident set size/ {print $2}' "$work/$name.time")
  if [ "$record" = yes ]; then
    echo "$(( (end - start) / 1000 )) $kib" >>"$work/$name.runs"  # microseconds, KiB
  fi
}

load_before=$(cut -d' ' -f1-3 /proc/loadavg)
for name in "${programs[@]}"; do run_one "$name" no; done  # warm-up: page cache, peers' caches
for _ in $(seq "$runs"); do
  for name in "${programs[@]}"; do run_one "$name" yes; done
done
load_after=$(cut -d' ' -f1-3 /proc/loadavg)

median() {  # of column $1 in file $2
  cut -d' ' -f"$1" "$2" | sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
declare -A wall rss spread
for name in "${programs[@]}"; do
  wall[$name]=$(median 1 "$work/$name.runs")
  rss[$name]=$(median 2 "$work/$name.runs")
  spread[$name]=$(sort -n "$work/$name.runs" | awk 'NR == 1 { lo = $1 } { hi = $1 } END { printf "%.3f–%.3f s", lo / 1e6, hi / 1e6 }')
done

echo
echo "Start-up to the second frame, $runs runs each after one warm-up, Xvfb $DISPLAY 1920x1080x24,"
echo "sound output: $([ "${SOUND:-0}" = 1 ] && echo "silent (SOUND=1)" || echo none), $(nproc) cores, load average $load_before before and $load_after after."
echo
echo "| program | median wall time | wall, fastest–slowest | median peak RSS | quillmark ÷ this, wall | quillmark ÷ this, RSS |"
echo "| --- | ---: | ---: | ---: | ---: | ---: |"
for name in "${programs[@]}"; do
  awk -v n="${label[$name]}" -v w="${wall[$name]}" -v sp="${spread[$name]}" -v r="${rss[$name]}" -v qw="${wall[quillmark]}" -v qr="${rss[quillmark]}" \
    'BEGIN { printf "| %s | %.3f s | %s | %.1f MiB | %.2f | %.2f |\n", n, w / 1e6, sp, r / 1024, qw / w, qr / r }'
done
echo
awk -v qw="${wall[quillmark]}" -v qr="${rss[quillmark]}" -v lw="${wall[love]}" -v lr="${rss[love]}" -v sw="${wall[sdl]}" 'BEGIN {
  ok = (qw <= 0.8 * lw && qr <= lr && qw - sw <= 60000)
  printf "Goals, at most 0.8 of LÖVE'"'"'s wall time, at most its peak memory, and at most 60 ms beyond the plain SDL2 scene: %s (%.2f and %.2f of LÖVE'"'"'s, %+.0f ms beyond SDL2).\n", ok ? "met" : "missed", qw / lw, qr / lr, (qw - sw) / 1000
}'
