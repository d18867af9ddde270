#!/usr/bin/env bash
# Sets up, builds and runs every test: the unit tests under the address and
# undefined-behaviour sanitizers, a smoke run of the benchmarks, and short fuzz runs.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
# The layering rule first: it needs no build.
"$root/tools/check_layers.sh"
"$root/tools/setup.sh"

"$root/tools/build.sh" "$root/build/test" -DCMAKE_BUILD_TYPE=Debug -DTILEHOP_SANITIZE=ON
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# Third-party leaks that are not ours (libdbus under SDL's window): see tools/lsan.supp.
export LSAN_OPTIONS="suppressions=$root/tools/lsan.supp"
(cd "$root/build/test" && ctest --output-on-failure -j "$(nproc)" --timeout 600)

# Benchmarks build and run once, briefly, so they cannot rot.
"$root/tools/build.sh" "$root/build/bench" -DCMAKE_BUILD_TYPE=Release -DTILEHOP_TESTS=OFF
if [ -x "$root/build/bench/bench/tilehop_bench" ]; then
  "$root/build/bench/bench/tilehop_bench" --benchmark_min_time=0.01 >/dev/null
  echo "benchmarks: smoke run ok"
fi

# Fuzz targets: a short run of each over its seed corpus.
"$root/tools/fuzz.sh" 20
