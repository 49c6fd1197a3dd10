# Sourced by the scripts that need a PostgreSQL server of their own: inicia_pg_privado starts a
# private cluster on a Unix socket in a temporary folder (owned by the postgres user when we are
# root), stops and removes it when the calling script exits, and sets QRV_PG_SERVIDOR to the
# "folder:port" that the program's settings and the tests take as a server.
inicia_pg_privado() {
  local pgbin pgport=55432
  pgbin=$(ls -d /usr/lib/postgresql/*/bin | sort -V | tail -n 1)
  QRV_PG_PASTA=$(mktemp -d /tmp/qrv-pg.XXXXXX)
  chmod 755 "$QRV_PG_PASTA"
  [ "$(id -u)" = 0 ] && chown postgres "$QRV_PG_PASTA"
  _qrv_pg "$pgbin/initdb" -D "$QRV_PG_PASTA/data" -E UTF8 --locale=C.UTF-8 --auth=trust -U postgres >/dev/null
  _qrv_pg "$pgbin/pg_ctl" -D "$QRV_PG_PASTA/data" -l "$QRV_PG_PASTA/log" -w \
    -o "-c listen_addresses='' -k $QRV_PG_PASTA -p $pgport -c fsync=off -c synchronous_commit=off -c full_page_writes=off -c max_connections=200" start >/dev/null
  QRV_PG_BIN=$pgbin
  QRV_PG_SERVIDOR="$QRV_PG_PASTA:$pgport"
  trap para_pg_privado EXIT
}

para_pg_privado() {
  _qrv_pg "$QRV_PG_BIN/pg_ctl" -D "$QRV_PG_PASTA/data" -m immediate stop >/dev/null 2>&1 || true
  rm -rf "$QRV_PG_PASTA"
}

_qrv_pg() { if [ "$(id -u)" = 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi; }
