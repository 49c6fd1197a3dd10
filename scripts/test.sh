#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole test suite twice: on the embedded SQLite
# database and on a private PostgreSQL server started here (and stopped at the end).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh -DQRV_BUILD_TESTS=ON
jobs=$(nproc)

# Local doubles of the object storage and FTP services (loopback only) for both runs; they export
# the QRV_TESTE_* variables the network tests read and stop by themselves when this script ends.
source tests/doubles/dubles.sh
inicia_dubles

echo "== Testes no SQLite"
(cd build && QRV_TEST_BACKEND=sqlite ctest --output-on-failure -j "$jobs")

# A private PostgreSQL cluster, stopped when this script ends.
source scripts/postgres-privado.sh
inicia_postgres_privado 55432 -c fsync=off -c synchronous_commit=off -c full_page_writes=off -c max_connections=200

echo "== Testes no PostgreSQL"
(cd build && QRV_TEST_BACKEND=postgres QRV_TEST_PGSERVIDOR="$pgdir:$pgport" QRV_DB_USUARIO=postgres \
   ctest --output-on-failure -j "$jobs")
