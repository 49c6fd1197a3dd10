#!/usr/bin/env bash
# Installs the Debian packages Quorvanel builds, runs and tests with. Safe to run again.
set -euo pipefail
pkgs=(
  build-essential cmake ninja-build ccache pkg-config
  qt6-base-dev qt6-base-dev-tools libqt6sql6-sqlite libqt6sql6-psql libgl-dev
  libsqlite3-dev libzint-dev libxlsxwriter-dev libcurl4-openssl-dev zlib1g-dev
  libgtest-dev libgmock-dev libcpp-httplib-dev
  postgresql postgresql-contrib
  poppler-utils unzip
)
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -q
  apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
