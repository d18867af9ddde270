#!/usr/bin/env bash
# tools/fuzz.sh [seconds]: builds the libFuzzer targets with clang and runs each for
# the given time (default 20 s) from its seed corpus in fuzz/corpus/<name> and, for the readers of
# checked-in content, from that content (assets/).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
secs="${1:-20}"
shopt -s nullglob
targets=("$root"/fuzz/*.cpp)
[ ${#targets[@]} -eq 0 ] && { echo "fuzz: no targets"; exit 0; }
CC=clang CXX=clang++ "$root/tools/build.sh" "$root/build/fuzz" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTILEHOP_FUZZ=ON -DTILEHOP_TESTS=OFF -DTILEHOP_BENCH=OFF
# Undefined behaviour ends a run like a crash (the fuzz build does not make it fatal itself).
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
for src in "${targets[@]}"; do
  name="$(basename "$src" .cpp)"
  work="$root/build/fuzz/corpus/$name"
  mkdir -p "$work"
  seeds=()
  [ -d "$root/fuzz/corpus/$name" ] && seeds=("$root/fuzz/corpus/$name")
  # Readers of checked-in content also start from the content itself.
  case "$name" in
    daily_document) seeds+=("$root/assets/DailyLevelSaveFiles") ;;
    environment_document) seeds+=("$root/assets/EnvironmentSaveFiles") ;;
    templates) seeds+=("$root/assets") ;;  # every template, database and scene file
    spline_template) seeds+=("$root/assets/Splines") ;;
  esac
  echo "fuzz: $name for ${secs}s"
  "$root/build/fuzz/fuzz/fuzz_$name" -max_total_time="$secs" -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=0 "$work" "${seeds[@]}" 2>"$root/build/fuzz/$name.log" \
    || { tail -n 60 "$root/build/fuzz/$name.log"; exit 1; }
done
echo "fuzz: all targets ran clean"
