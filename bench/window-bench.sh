# Shared set-up of the benches that time quillmark in a real window (startup.sh, idle.sh); sourced,
# not run. After `window_bench_prepare NAME`: $work is a scratch folder removed on exit,
# $quillmark the Release build of the game (build-rel/), and DISPLAY names one Xvfb server
# (1920x1080x24) that lives as long as the script.

window_bench_prepare() {
  local name=$1
  work=$(mktemp -d)
  xvfb_pid=
  trap window_bench_cleanup EXIT

  bash scripts/install-deps.sh --bench
  if ! { [ -f build-rel/CMakeCache.txt ] || cmake -S . -B build-rel -G Ninja -DCMAKE_BUILD_TYPE=Release; } >"$work/build.log" 2>&1 ||
     ! cmake --build build-rel --target quillmark >>"$work/build.log" 2>&1; then
    echo "$name: building quillmark failed:" >&2
    tail -n 40 "$work/build.log" >&2
    exit 1
  fi
  quillmark=$PWD/build-rel/app/quillmark

  # Xvfb picks a free display number and writes it to fd 3.
  Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    sleep 0.05
  done
  if [ ! -s "$work/display" ]; then
    echo "$name: Xvfb did not start:" >&2
    cat "$work/xvfb.log" >&2
    exit 1
  fi
  export DISPLAY=":$(head -n1 "$work/display")"
}

window_bench_cleanup() {
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; wait "$xvfb_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
