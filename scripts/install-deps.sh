#!/usr/bin/env bash
# Installs the Debian packages Quorvanel builds, runs and tests with. Safe to run again.
set -euo pipefail
pkgs=(
  build-essential cmake ninja-build ccache pkg-config
  # The linker the build prefers (CMakeLists.txt, QRV_LLD).
  lld
  qt6-base-dev qt6-base-dev-tools libqt6sql6-sqlite libqt6sql6-psql libgl-dev
  qt6-translations-l10n qt6-pdf-dev
  libsqlite3-dev libpq-dev libzint-dev libxlsxwriter-dev libcurl4-openssl-dev zlib1g-dev
  libgtest-dev libgmock-dev
  postgresql postgresql-contrib
  poppler-utils unzip
  # The data layer's tests write dates in Brazil's zone, whose old summer nights skipped midnight.
  tzdata
  # The booklet tests read the printed bar codes back from the PDF's raster.
  zbar-tools
  # Test doubles of the outside services: object storage (s3rver, from npm, on Node.js), FTP
  # (pyftpdlib with TLS), HTTP (cpp-httplib over OpenSSL) and the throw-away certificates.
  nodejs python3-pyftpdlib python3-openssl libcpp-httplib-dev libssl-dev openssl
  # The SMTP double (STARTTLS, AUTH after TLS).
  python3-aiosmtpd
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

# npm comes with Node.js from some sources; Debian ships it as its own package.
if ! command -v npm >/dev/null 2>&1; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get install -y -q --no-install-recommends npm
fi
# The S3 test server, at the version and with the dependencies pinned by its lock file (checked
# against the lock file's integrity hashes), into a git-ignored folder of the repository.
s3rver_dir="$(cd "$(dirname "$0")/.." && pwd)/tests/doubles/s3rver"
if [ ! -f "$s3rver_dir/node_modules/.package-lock.json" ] ||
   [ "$s3rver_dir/package-lock.json" -nt "$s3rver_dir/node_modules/.package-lock.json" ]; then
  (cd "$s3rver_dir" && npm ci --omit=dev --no-audit --no-fund --ignore-scripts --loglevel=error)
fi
