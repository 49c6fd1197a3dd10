#!/usr/bin/env bash
# Builds the program and its tests with AddressSanitizer and UndefinedBehaviorSanitizer into
# build-sanitize/ and runs the whole suite on the embedded SQLite database. Any report of either
# sanitizer (memory error, leak, undefined behaviour), from a test program or a program it starts,
# fails the run. Not part of CI (it takes several times as long as scripts/test.sh); run it before
# resolving an issue that touches memory or object lifetimes.
#   bash scripts/sanitize.sh                      the whole suite
#   bash scripts/sanitize.sh -R registers         ctest's own options pass through
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
export CCACHE_DIR="${CCACHE_DIR:-${HOME:-/root}/.cache/ccache}"

dir=build-sanitize
flags="-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=all"
# The global flags reach every target (libraries, programs, tests, tools) of the build.
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQRV_BUILD_TESTS=ON \
  -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_C_FLAGS="$flags" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
  -DCMAKE_SHARED_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
ninja -C "$dir"

# Every sanitized process writes its reports to files of its own here, so a report from a program a
# test starts is not lost in that test's captured output.
relatos="$PWD/$dir/relatos"
rm -rf "$relatos"
mkdir -p "$relatos"
supressoes="$PWD/scripts/sanitize-supressoes.txt"
# intercept_tls_get_addr=0: this compiler's LeakSanitizer misreads the dynamic TLS of this glibc and
# crashes in its tracer ("Tracer caught signal 11") after a passing test; the rest of TLS is still scanned.
export ASAN_OPTIONS="log_path=$relatos/asan:intercept_tls_get_addr=0:detect_leaks=1:strict_string_checks=1:check_initialization_order=1:detect_stack_use_after_return=1"
export UBSAN_OPTIONS="log_path=$relatos/ubsan:print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$supressoes:print_suppressions=0"

source tests/doubles/dubles.sh
inicia_dubles

echo "== Testes no SQLite, com AddressSanitizer e UndefinedBehaviorSanitizer"
status=0
(cd "$dir" && QRV_TEST_BACKEND=sqlite ctest --output-on-failure -j "$(nproc)" "$@") || status=$?

if compgen -G "$relatos/*" >/dev/null; then
  echo "== Relatos dos sanitizadores:"
  for f in "$relatos"/*; do
    echo "---- $f"
    cat "$f"
  done
  exit 1
fi
exit "$status"
