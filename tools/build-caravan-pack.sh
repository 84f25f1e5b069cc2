#!/usr/bin/env bash
# Regenerates everything generated in the caravan pack: the story tables, the pictures and the
# sounds. The output is committed; run this after changing a generator, then review the diff.
#
#     tools/build-caravan-pack.sh [build folder]     (default: build-tools)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build-tools}"

python3 "$root/tools/caravan_story/build_story.py"
cmake -S "$root" -B "$build" -G Ninja -DQUILLMARK_TOOLS=ON -DQUILLMARK_TESTS=OFF -DQUILLMARK_BENCH=OFF >/dev/null
ninja -C "$build" caravan-art caravan-sound
du -sh "$root/games/caravan"
