#!/usr/bin/env bash
# Builds and runs the person search benchmark on SQLite and on a private PostgreSQL server started
# here, printing both backends side by side. Optional argument: the number of persons (1000000).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
source scripts/pg-privado.sh
inicia_pg_privado
QRV_TEST_PGSERVIDOR="$QRV_PG_SERVIDOR" QRV_DB_USUARIO=postgres build/bench/bench_pessoas "$@"
