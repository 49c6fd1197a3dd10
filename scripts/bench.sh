#!/usr/bin/env bash
# Builds the benchmarks as the program is shipped (RelWithDebInfo, in build-bench/) and runs them: the
# report engine, and the plot series on the embedded SQLite database and on a private PostgreSQL
# server started here (and stopped at the end), printed side by side.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
export CCACHE_DIR="${CCACHE_DIR:-${HOME:-/root}/.cache/ccache}"
cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQRV_BUILD_TESTS=OFF >/dev/null
ninja -C build-bench bench_relatorio bench_serie_jazigos

source scripts/postgres-privado.sh
inicia_postgres_privado 55433

echo "== Relatórios"
build-bench/bench/bench_relatorio
echo "== Série de jazigos"
QRV_BENCH_PGSERVIDOR="$pgdir:$pgport" QRV_DB_USUARIO=postgres build-bench/bench/bench_serie_jazigos \
  2> >(grep -v -e propagateSizeHints -e XDG_RUNTIME_DIR -e NOTICE >&2)
