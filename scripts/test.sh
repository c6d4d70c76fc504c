#!/usr/bin/env bash
# Every test: sets up what is missing, then builds and runs the whole suite in
# the normal build and under AddressSanitizer + UBSan, and runs each fuzz
# target for a bounded time (FUZZ_SECONDS, default 30) from its seed corpus.
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
fuzz_seconds=${FUZZ_SECONDS:-30}
jobs=$(nproc)

"$top/scripts/install-deps.sh" --tests
# Tests that need a real reader fail, rather than skip, when it is missing.
export KELVARA_READERS_INSTALLED=1

echo "== normal build"
"$top/scripts/build.sh" normal
ctest --test-dir "$top/build" --output-on-failure -j "$jobs"

echo "== sanitizer build"
"$top/scripts/build.sh" sanitize
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir "$top/build-sanitize" --output-on-failure -j "$jobs"

echo "== fuzz targets, ${fuzz_seconds}s each"
"$top/scripts/build.sh" fuzz
for target in "$top"/build-fuzz/bin/fuzz_*; do
  name=$(basename "$target")
  corpus=$(mktemp -d)
  seeds=$top/fuzz/corpus/${name#fuzz_}
  "$target" -max_total_time="$fuzz_seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=0 \
    "$corpus" ${seeds:+$( [[ -d $seeds ]] && echo "$seeds")} 2>&1 | tail -n 3
  rm -rf "$corpus"
done
echo "== all tests passed"
