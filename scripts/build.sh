#!/usr/bin/env bash
# Configures and builds Quorvanel in build/ (used by run.sh and test.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
export CCACHE_DIR="${CCACHE_DIR:-${HOME:-/root}/.cache/ccache}"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE="${QRV_BUILD_TYPE:-Debug}" "$@" >/dev/null
ninja -C build
