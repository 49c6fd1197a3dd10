#!/usr/bin/env bash
# Builds the benchmarks as the program is shipped (RelWithDebInfo, in build-bench/) and runs them, each
# on the embedded SQLite database and, where it uses one, on a private PostgreSQL server started here
# (and stopped at the end):
#   bash scripts/bench.sh [bench_relatorio bench_busca bench_serie_jazigos bench_pessoas bench_contratos bench_carne bench_jazigos bench_inadimplencia bench_inadimplencia_em_tela bench_relatorios_grandes] [-- ARGS]
# (all of them when none is named; ARGS go to each benchmark, e.g. `bench_pessoas -- 100000` for
# fewer persons than its 1,000,000, or `bench_relatorios_grandes -- 10000` for the reports at 10,000
# contracts only). Every benchmark runs, whatever the others gave; the end of the
# run lists each goal missed (the lines a benchmark ends with "FORA DA META", bench/Metas.h) and each
# benchmark that failed, and the script then exits with an error.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
export CCACHE_DIR="${CCACHE_DIR:-${HOME:-/root}/.cache/ccache}"
cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQRV_BUILD_TESTS=OFF -DQRV_BUILD_BENCH=ON >/dev/null
benchmarks=()
while [ $# -gt 0 ] && [ "$1" != "--" ]; do benchmarks+=("$1"); shift; done
[ $# -gt 0 ] && shift
[ ${#benchmarks[@]} -gt 0 ] || benchmarks=(bench_relatorio bench_busca bench_serie_jazigos bench_pessoas bench_contratos bench_carne bench_jazigos bench_inadimplencia bench_inadimplencia_em_tela bench_relatorios_grandes)
source scripts/trabalhos.sh
ninja -C build-bench -j "$(trabalhos_de_compilacao)" "${benchmarks[@]}"

source scripts/pg-privado.sh
inicia_pg_privado

saida=$(mktemp)
falhas=()
for b in "${benchmarks[@]}"; do
  echo "== $b"
  codigo=0
  QRV_TEST_PGSERVIDOR="$QRV_PG_SERVIDOR" QRV_DB_USUARIO=postgres "build-bench/bench/$b" "$@" \
    2> >(grep -v -e propagateSizeHints -e XDG_RUNTIME_DIR -e NOTICE >&2) | tee "$saida" || codigo=$?
  perdidas=0
  while IFS= read -r linha; do falhas+=("$b: $linha"); perdidas=$((perdidas + 1)); done \
    < <(grep -e 'FORA DA META' "$saida" || true)
  # 2 is a benchmark's "a goal was missed", listed by its lines.
  if [ "$codigo" -ne 0 ] && { [ "$codigo" -ne 2 ] || [ "$perdidas" -eq 0 ]; }; then
    falhas+=("$b: terminou com o código $codigo")
  fi
done
rm -f "$saida"

echo
if [ ${#falhas[@]} -eq 0 ]; then
  echo "Todas as metas atingidas."
  exit 0
fi
echo "Metas não atingidas:"
printf '  %s\n' "${falhas[@]}"
exit 1
