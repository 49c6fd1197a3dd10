#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole test suite twice: on the embedded SQLite
# database and on a private PostgreSQL server started here (and stopped at the end). Each test case
# is its own CTest entry; both runs always happen, and each ends by naming the cases that failed.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh -DQRV_BUILD_TESTS=ON
jobs=$(nproc)
falhas=()
testa() {  # testa <backend> [VAR=valor...]: the whole suite on one backend
  local backend=$1; shift
  echo "== Testes no $backend"
  (cd build && env QRV_TEST_BACKEND="$backend" "$@" ctest --output-on-failure --no-tests=error -j "$jobs") ||
    falhas+=("$backend")
}

# Local doubles of the object storage and FTP services (loopback only) for both runs; they export
# the QRV_TESTE_* variables the network tests read and stop by themselves when this script ends.
source tests/doubles/dubles.sh
inicia_dubles

testa sqlite

# A private PostgreSQL cluster on a Unix socket, owned by the postgres user when we are root.
pgbin=$(ls -d /usr/lib/postgresql/*/bin | sort -V | tail -n 1)
pgdir=$(mktemp -d /tmp/qrv-pg.XXXXXX)
chmod 755 "$pgdir"
run_pg() { if [ "$(id -u)" = 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi; }
[ "$(id -u)" = 0 ] && chown postgres "$pgdir"
pgport=55432
run_pg "$pgbin/initdb" -D "$pgdir/data" -E UTF8 --locale=C.UTF-8 --auth=trust -U postgres >/dev/null
run_pg "$pgbin/pg_ctl" -D "$pgdir/data" -l "$pgdir/log" -w \
  -o "-c listen_addresses='' -k $pgdir -p $pgport -c fsync=off -c synchronous_commit=off -c full_page_writes=off -c max_connections=200" start >/dev/null
stop_pg() { run_pg "$pgbin/pg_ctl" -D "$pgdir/data" -m immediate stop >/dev/null 2>&1 || true; rm -rf "$pgdir"; }
trap stop_pg EXIT

testa postgres QRV_TEST_PGSERVIDOR="$pgdir:$pgport" QRV_DB_USUARIO=postgres

if [ ${#falhas[@]} -gt 0 ]; then
  echo "== Falharam testes em: ${falhas[*]}"
  exit 1
fi
