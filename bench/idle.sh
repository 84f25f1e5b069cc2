#!/usr/bin/env bash
# What quillmark costs while the player looks at a screen and does nothing: the CPU of the whole
# process (its own threads, the GL driver's and the mixer's) averaged over a stretch of time on
# the main menu, the first event, the travel map and the book, each in a real 1280x720 window on
# Xvfb (SDL_VIDEODRIVER=x11, Mesa's software OpenGL), beside the LÖVE card scene of
# bench/peers/love capped at 60 frames a second. Each screen is reached by an input script of
# bench/idle/ played in the window (`--script`), after which the game is left alone; the
# measurement starts once the script is done. The memory columns are the process's resident set
# at its second frame (a separate run with --quit-after-frames 2, as bench/startup.sh measures it)
# and at the end of the stretch. Prints a Markdown table.
#
# Run by hand, not in CI (it installs LÖVE):  bash bench/idle.sh
#   SECONDS_PER_SCREEN=N  length of each measured stretch (default 20); 600 gives the ten minutes
#                         on the main menu that the memory goal is about
#   SCREENS="menu book"   which screens (default: menu event map book)
#   SOUND=1               a silent but working audio output, as a player's machine has
#   SEED=N                the game's seed (default 1), the same for the 2nd-frame run and each
#                         screen, so both start from the same menu background
set -euo pipefail

cd "$(dirname "$0")/.."
root=$PWD
stretch=${SECONDS_PER_SCREEN:-20}
seed=${SEED:-1}
screens=(${SCREENS:-menu event map book})
background=$(realpath games/demo/sprites/Fon_11.png)

source bench/window-bench.sh
window_bench_prepare idle.sh
export SDL_VIDEODRIVER=x11
export XDG_DATA_HOME=$work/home/data XDG_CONFIG_HOME=$work/home/config XDG_CACHE_HOME=$work/home/cache
mkdir -p "$XDG_DATA_HOME" "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME"
if [ "${SOUND:-0}" = 1 ]; then export SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null; fi

ticks_per_second=$(getconf CLK_TCK)
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }            # user + system, all threads
rss_kib() { awk '/^VmRSS:/ { print $2 }' "/proc/$1/status"; }

# The frames a script's steps take, as seconds of real time at 60 frames a second, plus a margin
# for start-up: the measurement starts after them.
script_seconds() {
  awk '$1 == "wait" { s += $2 } $1 == "frames" { s += $2 / 60 } $1 ~ /^(click|click-node|key|press|pad|wheel)$/ { s += 2 / 60 }
       END { printf "%.1f", s + 2 }' "$1"
}

# Runs a command for `length` seconds after `settle` seconds; prints "cpu_percent rss_start_kib rss_end_kib".
measure() {
  local settle=$1 length=$2
  shift 2
  "$@" >"$work/run.out" 2>"$work/run.err" &
  local pid=$!
  sleep "$settle"
  if ! kill -0 "$pid" 2>/dev/null; then
    echo "idle.sh: $* ended early:" >&2
    cat "$work/run.out" "$work/run.err" >&2
    exit 1
  fi
  local t0 r0 t1 r1 start end
  t0=$(cpu_ticks "$pid")
  r0=$(rss_kib "$pid")
  start=$(date +%s%N)
  sleep "$length"
  t1=$(cpu_ticks "$pid")
  r1=$(rss_kib "$pid")
  end=$(date +%s%N)
  # LÖVE does not end on SIGTERM; what does not end within 5 s is killed.
  kill -TERM "$pid" 2>/dev/null || true
  for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  kill -KILL "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  awk -v dt="$((t1 - t0))" -v hz="$ticks_per_second" -v ns="$((end - start))" -v r0="$r0" -v r1="$r1" \
    'BEGIN { printf "%.1f %d %d\n", 100 * dt / hz / (ns / 1e9), r0, r1 }'
}

second_frame_rss() {  # KiB, peak of a run that quits after its second frame
  local prefs
  prefs=$(mktemp -d "$work/prefs.XXXX")
  /usr/bin/time -v -o "$work/time" "$quillmark" --windowed --seed "$seed" --quit-after-frames 2 --prefs "$prefs/prefs.sqlite" "$root/games/demo" \
    >/dev/null 2>&1
  awk -F': ' '/Maximum resident set size/ { print $2 }' "$work/time"
}

load_before=$(cut -d' ' -f1-3 /proc/loadavg)
second=$(second_frame_rss)
echo
echo "| screen | quillmark CPU, % of a core | LÖVE card scene at 60 fps (at most 20 s), % of a core | quillmark RSS: 2nd frame → start → end of the ${stretch} s |"
echo "| --- | ---: | ---: | ---: |"
# The peer's CPU is steady: a long stretch (the ten minutes of the memory goal) tells no more of it.
love_cpu=$(BENCH_FRAMES=0 BENCH_FPS=60 measure 2 "$((stretch < 20 ? stretch : 20))" love "$root/bench/peers/love" "$background" | cut -d' ' -f1)
for screen in "${screens[@]}"; do
  prefs=$(mktemp -d "$work/prefs.XXXX")
  args=(--windowed --seed "$seed" --prefs "$prefs/prefs.sqlite")
  settle=2
  if [ "$screen" != menu ]; then
    args+=(--script "$root/bench/idle/$screen.txt")
    settle=$(script_seconds "$root/bench/idle/$screen.txt")
  fi
  read -r cpu r0 r1 < <(measure "$settle" "$stretch" "$quillmark" "${args[@]}" "$root/games/demo")
  # Its own words only (the sound libraries talk about the missing sound card), bar the SIGTERM
  # that ended it.
  if grep -E '^(quillmark|error|warning|[^ ]*\.txt):' "$work/run.err" | grep -qv 'interrupted (SIGTERM)'; then
    echo "idle.sh: quillmark on the $screen screen reported:" >&2
    grep -E '^(quillmark|error|warning|[^ ]*\.txt):' "$work/run.err" >&2
  fi
  awk -v s="$screen" -v c="$cpu" -v l="$love_cpu" -v a="$second" -v b="$r0" -v e="$r1" \
    'BEGIN { printf "| %s | %.1f | %.1f | %.1f → %.1f → %.1f MiB (%+.1f%% of the 2nd frame) |\n", s, c, l, a / 1024, b / 1024, e / 1024, 100 * (e - a) / a }'
done
echo
echo "$(nproc) cores, load average $load_before before and $(cut -d' ' -f1-3 /proc/loadavg) after; sound output: $([ "${SOUND:-0}" = 1 ] && echo "silent (SOUND=1)" || echo none)."
echo "Goals: the main menu at most 10% of a core, the first event at most 104%; memory on the main menu within 10% of its 2nd frame."
