# Sourced by the scripts that need a PostgreSQL server of their own: `inicia_postgres_privado PORT
# [SERVER OPTIONS]` starts a private cluster on a Unix socket (owned by the postgres user when we are
# root), sets pgdir and pgport, and stops and removes it when the calling script ends.
inicia_postgres_privado() {
  pgport=$1
  shift
  pgbin=$(ls -d /usr/lib/postgresql/*/bin | sort -V | tail -n 1)
  pgdir=$(mktemp -d /tmp/qrv-pg.XXXXXX)
  chmod 755 "$pgdir"
  [ "$(id -u)" = 0 ] && chown postgres "$pgdir"
  run_pg "$pgbin/initdb" -D "$pgdir/data" -E UTF8 --locale=C.UTF-8 --auth=trust -U postgres >/dev/null
  run_pg "$pgbin/pg_ctl" -D "$pgdir/data" -l "$pgdir/log" -w \
    -o "-c listen_addresses='' -k $pgdir -p $pgport $*" start >/dev/null
  trap para_postgres_privado EXIT
}

run_pg() { if [ "$(id -u)" = 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi; }

para_postgres_privado() {
  run_pg "$pgbin/pg_ctl" -D "$pgdir/data" -m immediate stop >/dev/null 2>&1 || true
  rm -rf "$pgdir"
}
