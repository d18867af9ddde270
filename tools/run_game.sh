#!/usr/bin/env bash
# Sets up, builds and runs the game. With no display (or --headless) it plays headless
# and prints what happens. Extra arguments go to the game.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/tools/setup.sh"
"$root/tools/build.sh" "$root/build/release" -DCMAKE_BUILD_TYPE=Release -DTILEHOP_TESTS=OFF -DTILEHOP_BENCH=OFF
exec "$root/build/release/app/tilehop" --assets "$root/assets" "$@"
