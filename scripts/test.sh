#!/usr/bin/env bash
# Builds Quillmark and runs every test: the plain build, then the same tests under
# AddressSanitizer + UndefinedBehaviorSanitizer, then a replay of the fuzz corpora, then the web
# build in a real browser.
# Installs any missing Debian package first. Usage: bash scripts/test.sh
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh

jobs=$(nproc)
export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-dummy} SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}

echo "== build and test"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"

echo "== real window input under Xvfb"
# The window tests skip themselves without a display; here they get one, with real X input.
if [ -x build/tests/test_window ]; then
  xvfb-run -a -s "-screen 0 1920x1080x24" env SDL_VIDEODRIVER=x11 build/tests/test_window
fi

echo "== sanitizers (address, undefined)"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQUILLMARK_SANITIZE=ON -DQUILLMARK_BENCH=OFF >/dev/null
cmake --build build-asan -j "$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-asan --output-on-failure -j "$jobs"

echo "== fuzz corpus replay"
cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DQUILLMARK_FUZZ=ON -DQUILLMARK_TESTS=OFF -DQUILLMARK_BENCH=OFF >/dev/null
shopt -s nullglob
targets=()
for corpus in fuzz/corpus/*/; do targets+=("fuzz_$(basename "$corpus")"); done
if [ ${#targets[@]} -gt 0 ]; then
  cmake --build build-fuzz -j "$jobs" --target "${targets[@]}"
  for corpus in fuzz/corpus/*/; do
    name=$(basename "$corpus")
    # Each input runs once; a crash, leak or time-out fails the run.
    build-fuzz/fuzz/fuzz_$name -runs=0 -timeout=10 "$corpus" 2>&1 | tail -n 1
  done
fi
echo "== web build and browser test"
# The libraries for WebAssembly come from a cache outside the checkout; a cold one is built first
# (scripts/web-deps.sh). Debian's own python3 runs the test: Selenium is its package.
bash scripts/build-web.sh
/usr/bin/python3 tests/web/browser_test.py --shots build-web/shots build-web/site

echo "== all tests passed"
