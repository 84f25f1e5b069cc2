#!/usr/bin/env bash
# Builds Quillmark and starts it with the bundled demo pack. Installs any missing Debian
# package first. Extra arguments go to quillmark. Usage: bash scripts/run.sh [options]
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)" --target quillmark
exec build/app/quillmark games/demo "$@"
