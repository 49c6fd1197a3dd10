#!/usr/bin/env bash
# Installs what is missing, builds, and starts Quorvanel on the embedded database
# (created with its schema in the working folder on the first run).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
QRV_BUILD_TYPE=RelWithDebInfo bash scripts/build.sh -DQRV_BUILD_TESTS=OFF
exec build/quorvanel "$@"
