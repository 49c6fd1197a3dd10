#!/usr/bin/env bash
# Configures and builds Quorvanel in build/ (used by run.sh and test.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
export CCACHE_DIR="${CCACHE_DIR:-${HOME:-/root}/.cache/ccache}"
# Paths below the clone are hashed relative to it, and the build folder is left out of the hash, so
# a compile cached from one clone (or worktree) is reused by another.
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$(pwd)}"
export CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-1}"
# Warnings stop the build only when asked (scripts/test.sh does); said on every run, so the choice of
# one run does not stay in build/ for the next.
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE="${QRV_BUILD_TYPE:-Debug}" -DQRV_WERROR=OFF "$@" >/dev/null
# As many compiles at once as the free memory holds (scripts/trabalhos.sh; QRV_JOBS sets it).
source scripts/trabalhos.sh
ninja -C build -j "$(trabalhos_de_compilacao)"
