#!/usr/bin/env bash
# Sets up, builds and runs every test: the format check, the unit tests under the address and
# undefined-behaviour sanitizers (Debug), the unit tests on the optimized build the game ships
# with (Release, which also gives the benchmarks their smoke run), and short fuzz runs.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
# The layering rule first: it needs no build.
"$root/tools/check_layers.sh"
"$root/tools/setup.sh"

# Every C++ file follows .clang-format (fix with: clang-format -i <file>...).
"$root/tools/check_format.sh"

"$root/tools/build.sh" "$root/build/test" -DCMAKE_BUILD_TYPE=Debug -DTILEHOP_SANITIZE=ON
(
  export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
  export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
  # Third-party leaks that are not ours (libdbus under SDL's window): see tools/lsan.supp.
  export LSAN_OPTIONS="suppressions=$root/tools/lsan.supp"
  cd "$root/build/test" && ctest --output-on-failure -j "$(nproc)" --timeout 600
)
echo "unit tests: sanitizer build ok"

# The shipped configuration: the same unit tests at -O3, and the benchmarks built with them.
"$root/tools/build.sh" "$root/build/release-tests" -DCMAKE_BUILD_TYPE=Release -DTILEHOP_TESTS=ON -DTILEHOP_BENCH=ON
(cd "$root/build/release-tests" && ctest --output-on-failure -j "$(nproc)" --timeout 600)
echo "unit tests: release build ok"

# Benchmarks run once, briefly, so they cannot rot.
if [ -x "$root/build/release-tests/bench/tilehop_bench" ]; then
  bench_log="$root/build/release-tests/bench-smoke.log"
  "$root/build/release-tests/bench/tilehop_bench" --benchmark_min_time=0.01 >"$bench_log"
  # A benchmark that skips itself with an error measured nothing; only a missing display is
  # a reason to skip.
  if grep "ERROR OCCURRED" "$bench_log" | grep -v "no display (Xvfb is not installed)"; then
    echo "benchmarks: some could not run (above; whole output in $bench_log)" >&2
    exit 1
  fi
  echo "benchmarks: smoke run ok"
fi

# Fuzz targets: a short run of each over its seed corpus.
"$root/tools/fuzz.sh" 20
