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

pgbin=$(ls -d /usr/lib/postgresql/*/bin | sort -V | tail -n 1)
pgdir=$(mktemp -d /tmp/qrv-pg-bench.XXXXXX)
chmod 755 "$pgdir"
run_pg() { if [ "$(id -u)" = 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi; }
[ "$(id -u)" = 0 ] && chown postgres "$pgdir"
pgport=55433
run_pg "$pgbin/initdb" -D "$pgdir/data" -E UTF8 --locale=C.UTF-8 --auth=trust -U postgres >/dev/null
run_pg "$pgbin/pg_ctl" -D "$pgdir/data" -l "$pgdir/log" -w \
  -o "-c listen_addresses='' -k $pgdir -p $pgport" start >/dev/null
stop_pg() { run_pg "$pgbin/pg_ctl" -D "$pgdir/data" -m fast stop >/dev/null 2>&1 || true; rm -rf "$pgdir"; }
trap stop_pg EXIT

echo "== Relatórios"
build-bench/bench/bench_relatorio
echo "== Série de jazigos"
QRV_BENCH_PGSERVIDOR="$pgdir:$pgport" QRV_DB_USUARIO=postgres build-bench/bench/bench_serie_jazigos \
  2> >(grep -v -e propagateSizeHints -e XDG_RUNTIME_DIR -e NOTICE >&2)
