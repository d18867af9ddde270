#!/usr/bin/env bash
# tools/compare_runs.sh [--record DIR] [--against DIR] [--game PATH]
#
# Plays every checked-in run kind headless (each adventure stage, the tutorial, test plays of
# the level files, daily days of each difficulty, endless segments; the oracle and the idle
# player) and keeps each run's whole output (event lines, RESULT line, exit code).
#   --record DIR   write the outputs into DIR (a baseline)
#   --against DIR  compare the outputs with a baseline in DIR (default: record into a temporary
#                  folder and compare with tools/compare_runs.expected, the checked-in digest)
# Without --record the script fails when any run differs. Each run uses a fresh save folder.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
game="$root/build/release/app/tilehop"
record=""
against=""
while [ $# -gt 0 ]; do
  case "$1" in
    --record) record="$2"; shift 2 ;;
    --against) against="$2"; shift 2 ;;
    --game) game="$2"; shift 2 ;;
    *) echo "usage: $0 [--record DIR] [--against DIR] [--game PATH]" >&2; exit 2 ;;
  esac
done
[ -x "$game" ] || { echo "compare_runs: no game binary at $game (build Release first)" >&2; exit 2; }

# name|options
runs=()
for stage in 0:0 0:1 0:2 1:0 1:1 1:2; do runs+=("stage_${stage/:/_}|--stage $stage"); done
runs+=("tutorial|--tutorial")
for level in Level_0_1 Level_1_2; do runs+=("level_$level|--level $level"); done
for date in 2024-02-03 2024-03-01 2025-06-15 2026-12-27; do
  for diff in easy medium hard; do runs+=("daily_${diff}_$date|--daily $diff --date $date"); done
done
runs+=("daily_easy_stored|--daily easy --date 2020-01-01 --print-track")
runs+=("daily_hard_track|--daily hard --date 2024-03-01 --print-track")
for seg in endless_easy_1 endless_medium_2 endless_very_hard_3; do
  runs+=("endless_$seg|--endless $seg --max-seconds 40")
done

out="${record:-$(mktemp -d)}"
mkdir -p "$out"
saves="$(mktemp -d)"
trap 'rm -rf "$saves"' EXIT
for entry in "${runs[@]}"; do
  name="${entry%%|*}"
  opts="${entry#*|}"
  for player in oracle idle; do
    dir="$saves/$name.$player"
    mkdir -p "$dir"
    code=0
    # shellcheck disable=SC2086
    "$game" --headless --assets "$root/assets" --save-dir "$dir" --player "$player" $opts \
      >"$out/$name.$player.out" 2>"$out/$name.$player.err.raw" || code=$?
    echo "exit=$code" >>"$out/$name.$player.out"
    # The save folder is a fresh temporary one: name it the same in every recording.
    sed "s|$saves|SAVES|g" "$out/$name.$player.err.raw" >"$out/$name.$player.err"
    rm -f "$out/$name.$player.err.raw"
  done
done

if [ -n "$record" ] && [ -z "$against" ]; then
  (cd "$out" && sha256sum ./*.out ./*.err) >"$out/digest"
  echo "compare_runs: recorded $(ls "$out"/*.out | wc -l) runs in $out"
  exit 0
fi

status=0
shown=0
if [ -n "$against" ]; then
  for f in "$against"/*.out "$against"/*.err; do
    base="$(basename "$f")"
    if ! diff -q "$f" "$out/$base" >/dev/null 2>&1; then
      echo "compare_runs: $base differs"
      if [ $shown -lt 3 ]; then diff "$f" "$out/$base" | head -20 || true; fi
      shown=$((shown + 1))
      status=1
    fi
  done
else
  expected="$root/tools/compare_runs.expected"
  if ! (cd "$out" && sha256sum ./*.out ./*.err | diff "$expected" -); then
    echo "compare_runs: outputs differ from $expected" >&2
    status=1
  fi
  [ -z "$record" ] && rm -rf "$out"
fi
[ $status -eq 0 ] && echo "compare_runs: all runs identical"
exit $status
