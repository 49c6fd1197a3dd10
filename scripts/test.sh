#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole test suite twice: on the embedded SQLite
# database and on a private PostgreSQL server started here (and stopped at the end). Each test case
# is its own CTest entry; both runs always happen, and each ends by naming the cases that failed.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh

# The program's sources include a file by its path from the tree's root ("platform/db/Query.h"),
# never by a path relative to themselves: "../" reaches past the include root of the file's layer,
# which is what stops a layer from including one above it (cmake/Layers.cmake).
relativos=$(git grep --untracked -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*["<][.][.]/' \
  -- '*.cpp' '*.h' ':!tests' || true)
if [ -n "$relativos" ]; then
  echo "Inclusões com \"../\" nos fontes do programa; inclua pelo caminho a partir da raiz:" >&2
  echo "$relativos" >&2
  exit 1
fi
# .ui files as Qt Designer writes them, one element a line, so that their diffs can be read.
python3 scripts/formata-ui.py --verifica
# Warnings are errors here (and so in CI): the tree builds without any. The benchmarks are built
# too (not run), so that a change they no longer compile with is seen here, not at the next measure.
bash scripts/build.sh -DQRV_BUILD_TESTS=ON -DQRV_BUILD_BENCH=ON -DQRV_WERROR=ON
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

# A private PostgreSQL cluster, stopped at the end.
source scripts/pg-privado.sh
inicia_pg_privado

testa postgres QRV_TEST_PGSERVIDOR="$QRV_PG_SERVIDOR" QRV_DB_USUARIO=postgres

if [ ${#falhas[@]} -gt 0 ]; then
  echo "== Falharam testes em: ${falhas[*]}"
  exit 1
fi
