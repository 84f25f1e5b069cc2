#!/usr/bin/env bash
# Builds the libraries the web version links (SDL2, SDL2_image with libpng and zlib, SDL2_ttf with
# FreeType and HarfBuzz, SDL2_mixer with libogg and libvorbis, SQLite) for WebAssembly from Debian's
# own source packages, and installs them with the headers of nlohmann-json, CLI11 and fmt into one
# prefix. Usage: bash scripts/web-deps.sh PREFIX_FOLDER (build-web.sh calls it).
#
# Debian's emscripten ships no SDL ports and may not fetch them, so every library is built here
# from `apt-get source`. The sources come through a private apt configuration in the cache folder:
# a deb-src entry made from the machine's own sources exists only for this run, and the machine's
# apt lists are left untouched (so no root is needed, and nothing is left behind for other users).
#
# The cache is keyed by this script's text, the emscripten version and the source versions: a
# finished library is never built again until one of them changes. Libraries that do not depend
# on each other are built at the same time.
set -euo pipefail

deps=${1:?usage: web-deps.sh CACHE_FOLDER}
jobs=${QUILLMARK_WEB_JOBS:-$(nproc)}
here=$(cd "$(dirname "$0")" && pwd)
# Configure checks run test programs under Node.js. Debian's emscripten finds its JavaScript tools
# in Debian's node modules, and its generated loader takes Node's built-in fetch for a browser's,
# which cannot read a local file; without it the loader reads the file.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
export NODE_OPTIONS="--no-experimental-fetch${NODE_OPTIONS:+ $NODE_OPTIONS}"
mkdir -p "$deps"
deps=$(cd "$deps" && pwd)

# The prefix is keyed by the script without its build lines (the "  \"..." lines of the stages
# at the end) and the compiler; each library's stamp by its own line and every earlier stage's, so
# a change to one library's options rebuilds it and the libraries built after it, not the rest.
common=$( (grep -v '^  "' "$here/web-deps.sh"; emcc --version 2>/dev/null | sed -n 1p) | sha256sum | cut -c1-16)
recipe=$common
prefix=$deps/prefix-$recipe
src=$deps/src
logs=$deps/logs
mkdir -p "$prefix" "$src" "$logs"

# One build at a time per cache (two checkouts of the project may share it).
exec 9>"$deps/lock"
flock 9
# Builds of other recipes are of no further use.
for old in "$deps"/prefix-*; do
  [ "$old" = "$prefix" ] || rm -rf "$old"
done

# [SECTION] Sources
packages=(libsdl2 libsdl2-image libsdl2-ttf libsdl2-mixer libpng1.6 zlib freetype harfbuzz libogg libvorbis sqlite3)

apt_dir=$deps/apt
apt_opts=(-o "Dir::Etc::SourceList=/dev/null" -o "Dir::Etc::SourceParts=$apt_dir/sources.list.d"
  -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache" -o "Debug::NoLocking=1")

add_deb_src() {
  rm -rf "$apt_dir"
  mkdir -p "$apt_dir/sources.list.d" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
  # The same mirrors, suites and keys as the machine's binary packages, as source entries.
  local f
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -e "$f" ] || continue
    sed -e 's/^Types:.*/Types: deb-src/' "$f" >"$apt_dir/sources.list.d/$(basename "$f")"
  done
  if [ -f /etc/apt/sources.list ]; then
    sed -n -e 's/^[[:space:]]*deb[[:space:]]/deb-src /p' /etc/apt/sources.list >"$apt_dir/sources.list.d/main.list"
  fi
  apt-get "${apt_opts[@]}" update -q >"$logs/apt-update.log" 2>&1
}
remove_deb_src() { rm -rf "$apt_dir"; }

declare -A version folder
# Unpacked sources are checked against the versions Debian has now (when apt answers): a newer
# source package starts the build afresh.
if [ -f "$src/.complete" ] && [ -f "$prefix/versions" ]; then
  if add_deb_src; then
    for p in "${packages[@]}"; do
      v=$(apt-get "${apt_opts[@]}" source --print-uris "$p" 2>/dev/null | sed -n 's/^.*_\([^_]*\)\.dsc.*$/\1/p' | head -n 1)
      if [ -n "$v" ] && ! grep -qx "$p $v" "$prefix/versions" && ! grep -q "^$p .*fallback" "$prefix/versions"; then
        echo "web deps: $p is now $v, rebuilding"
        rm -rf "$src" "$prefix"
        mkdir -p "$src" "$prefix"
        break
      fi
    done
  else
    echo "web deps: apt sources not reachable; using the cached build"
  fi
fi

# A build cut short keeps its sources and the libraries it finished.
if [ ! -f "$src/.complete" ]; then
  rm -rf "$src"
  mkdir -p "$src"
  trap remove_deb_src EXIT
  [ -d "$apt_dir/lists" ] || add_deb_src
  : >"$src/.fallbacks"
  for p in "${packages[@]}"; do
    # A security update whose source the mirror does not carry falls back to the release's own.
    if (cd "$src" && apt-get "${apt_opts[@]}" source -q "$p" >>"$logs/apt-source.log" 2>&1); then
      :
    elif (cd "$src" && apt-get "${apt_opts[@]}" source -q "$p/bookworm" >>"$logs/apt-source.log" 2>&1); then
      echo "$p" >>"$src/.fallbacks"
    else
      echo "error: apt-get source $p failed (see $logs/apt-source.log)" >&2
      exit 1
    fi
  done
  trap - EXIT
  rm -f "$src"/*.tar.* "$src"/*.dsc
  touch "$src/.complete"
fi
remove_deb_src
for d in "$src"/*/; do
  d=${d%/}
  pkg=$(dpkg-parsechangelog -l "$d/debian/changelog" -S Source)
  ver=$(dpkg-parsechangelog -l "$d/debian/changelog" -S Version)
  folder[$pkg]=$d
  version[$pkg]=${ver#*:}  # as apt names the source files: without the epoch
done
for p in "${packages[@]}"; do
  if grep -qx "$p" "$src/.fallbacks"; then
    echo "$p ${version[$p]} fallback"
  else
    echo "$p ${version[$p]}"
  fi
done >"$prefix/versions.list"

# [SECTION] Builds
export PKG_CONFIG_LIBDIR=$prefix/lib/pkgconfig:$prefix/share/pkgconfig
export PKG_CONFIG_PATH=
export CFLAGS="-O2" CXXFLAGS="-O2"

# Runs a build's steps with their output in the package's log: on failure shows the log's end,
# on success marks the package built from these sources.
logged_build() {  # logged_build PACKAGE COMMAND [ARGS...]
  local pkg=$1
  shift
  "$@" >"$logs/$pkg.log" 2>&1 || {
    echo "error: building $pkg failed; the end of $logs/$pkg.log:" >&2
    tail -n 30 "$logs/$pkg.log" >&2
    return 1
  }
  touch "$prefix/.built-$pkg-$stamp"
  echo "web deps: built $pkg ${version[$pkg]}"
}

cmake_build() {  # cmake_build PACKAGE [cmake options...]
  local pkg=$1
  shift
  local s=${folder[$pkg]} b=$deps/build/$pkg
  [ -f "$prefix/.built-$pkg-$stamp" ] && return 0
  rm -rf "$b"
  logged_build "$pkg" cmake_steps "$@"
}

cmake_steps() {  # run by cmake_build, with its source $s and build folder $b
  emcmake cmake -S "$s" -B "$b" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF \
    -DCMAKE_POLICY_DEFAULT_CMP0074=NEW "$@" &&
    cmake --build "$b" -j "$jobs" && cmake --install "$b"
}

sqlite_build() {
  # SQLite's source tree makes its one-file amalgamation with host tools (lemon, tclsh); the
  # amalgamation is then compiled for WebAssembly. One thread, no extensions loaded at run time.
  local s=${folder[sqlite3]} b=$deps/build/sqlite3
  [ -f "$prefix/.built-sqlite3-$stamp" ] && return 0
  rm -rf "$b"
  mkdir -p "$b/host"
  logged_build sqlite3 sqlite_steps
}

sqlite_steps() {  # run by sqlite_build, with its source $s and build folder $b
  (cd "$b/host" && "$s/configure" --disable-tcl --disable-readline >/dev/null && make -j "$jobs" sqlite3.c) &&
    emcc -O2 -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DEFAULT_FOREIGN_KEYS=0 \
      -c "$b/host/sqlite3.c" -o "$b/sqlite3.o" &&
    emar rcs "$prefix/lib/libsqlite3.a" "$b/sqlite3.o" &&
    cp "$b/host/sqlite3.h" "$b/host/sqlite3ext.h" "$prefix/include/"
}

configure_build() {  # configure_build PACKAGE [configure options...]: a ./configure source tree
  # Built in a copy, as configure scripts write into their tree. zlib's CMake file wants a Windows
  # resource that Debian's source drops, and libogg's size checks fail under emcmake; their own
  # configure scripts work.
  local pkg=$1
  shift
  local b=$deps/build/$pkg
  [ -f "$prefix/.built-$pkg-$stamp" ] && return 0
  rm -rf "$b"
  mkdir -p "$deps/build"
  cp -a "${folder[$pkg]}" "$b"  # with its times, or make would regenerate the autotools files
  logged_build "$pkg" configure_steps "$@"
}

configure_steps() {  # run by configure_build, in its build folder $b
  (cd "$b" && emconfigure ./configure --prefix="$prefix" "$@" && emmake make -j "$jobs" && emmake make install)
}

headers() {
  # Header-only libraries come from the machine's Debian packages (their CMake files are
  # relocatable); fmt is used header-only, as its Debian package ships no WebAssembly library.
  cp -r /usr/include/nlohmann /usr/include/CLI /usr/include/fmt "$prefix/include/"
  mkdir -p "$prefix/share/cmake" "$prefix/lib/cmake/fmt"
  cp -r /usr/share/cmake/nlohmann_json /usr/share/cmake/CLI11 "$prefix/share/cmake/"
  cat >"$prefix/lib/cmake/fmt/fmt-config.cmake" <<'EOF'
# fmt from its Debian package's headers, used header-only.
if(NOT TARGET fmt::fmt)
  add_library(fmt::fmt INTERFACE IMPORTED)
  get_filename_component(_fmt_prefix "${CMAKE_CURRENT_LIST_DIR}/../../.." ABSOLUTE)
  set_target_properties(fmt::fmt PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${_fmt_prefix}/include"
                                            INTERFACE_COMPILE_DEFINITIONS "FMT_HEADER_ONLY=1")
endif()
EOF
}

earlier=
run_stage() {  # runs the given commands at once; fails when any fails
  local pids=() status=0 p cmd
  for cmd in "$@"; do
    (
      stamp=$(printf '%s\n' "$common" "$earlier" "$cmd" | sha256sum | cut -c1-12)
      eval "$cmd"
    ) &
    pids+=($!)
  done
  for p in "${pids[@]}"; do wait "$p" || status=1; done
  earlier+="$*"
  return $status
}

mkdir -p "$prefix/include" "$prefix/lib/pkgconfig"
headers
run_stage \
  "configure_build zlib --static" \
  "configure_build libogg --disable-shared --enable-static" \
  "cmake_build libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF" \
  "sqlite_build"
run_stage \
  "cmake_build libpng1.6 -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_HARDWARE_OPTIMIZATIONS=OFF -DZLIB_ROOT=$prefix" \
  "configure_build libvorbis --disable-shared --enable-static --disable-docs --disable-examples --disable-oggtest" \
  "cmake_build freetype -DFT_REQUIRE_ZLIB=ON -DZLIB_ROOT=$prefix -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON"
run_stage \
  "cmake_build harfbuzz -DHB_HAVE_FREETYPE=ON -DHB_BUILD_SUBSET=OFF -DHB_BUILD_UTILS=OFF -DHB_HAVE_GLIB=OFF -DHB_HAVE_ICU=OFF -DHB_HAVE_GOBJECT=OFF" \
  "cmake_build libsdl2-image -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_BACKEND_STB=OFF -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF" \
  "cmake_build libsdl2-mixer -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=VORBISFILE"
run_stage \
  "cmake_build libsdl2-ttf -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=ON"

mv "$prefix/versions.list" "$prefix/versions"
rm -rf "$deps/build"  # the sources stay: a change of one library's options rebuilds it from them
ln -sfn "$prefix" "$deps/prefix"
echo "web deps: installed in $prefix"
