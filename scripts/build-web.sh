#!/usr/bin/env bash
# Builds the game for web browsers into build-web/site/: index.html (the page, with a loading
# bar), quillmark.js, quillmark.wasm and quillmark.data (the demo pack). Any static web server
# serves the folder, e.g. python3 -m http.server -d build-web/site.
#
# The libraries are built for WebAssembly from Debian's source packages by scripts/web-deps.sh,
# once: they are kept in QUILLMARK_WEB_DEPS (default $XDG_CACHE_HOME/quillmark/web-deps, else
# ~/.cache/quillmark/web-deps, else build-web/quillmark/web-deps without a home), outside
# the checkout, so that every checkout and build folder of the machine reuses them and removing
# build-web/ does not throw away the slowest part of the build.
# Usage: bash scripts/build-web.sh
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh

cache=${XDG_CACHE_HOME:-${HOME:+$HOME/.cache}}
deps=${QUILLMARK_WEB_DEPS:-${cache:-$PWD/build-web}/quillmark/web-deps}
jobs=${QUILLMARK_WEB_JOBS:-$(nproc)}
export QUILLMARK_WEB_JOBS=$jobs
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
export NODE_OPTIONS="--no-experimental-fetch${NODE_OPTIONS:+ $NODE_OPTIONS}"

bash scripts/web-deps.sh "$deps"

mkdir -p build-web
# CMake keeps what pkg-config said about the libraries, which names their build's own folder: once
# a change of recipe has replaced that folder, the build tree is configured anew.
if [ -f build-web/build/CMakeCache.txt ]; then
  stale=$(grep -o "$deps/prefix-[0-9a-f]*" build-web/build/CMakeCache.txt | sort -u | while read -r d; do [ -d "$d" ] || echo "$d"; done)
  if [ -n "$stale" ]; then rm -f build-web/build/CMakeCache.txt; fi
fi
emcmake cmake -S . -B build-web/build -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUILLMARK_TESTS=OFF \
  -DQUILLMARK_BENCH=OFF -DQUILLMARK_WEB_PREFIX="$deps/prefix" >build-web/cmake.log 2>&1 || {
  cat build-web/cmake.log >&2
  exit 1
}
cmake --build build-web/build -j "$jobs" --target quillmark

site=build-web/site
rm -rf "$site"
mkdir -p "$site"
cp build-web/build/app/quillmark.js build-web/build/app/quillmark.wasm build-web/build/app/quillmark.data "$site/"
cp build-web/build/app/quillmark.html "$site/index.html"
echo "web build: $site ($(du -sh "$site" | cut -f1))"
